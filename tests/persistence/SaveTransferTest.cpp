// A save carried out of the game and back: its code, the export file, and what an import must pass
// before it may replace anything.
#include "SampleSave.h"
#include "SaveFiles.h"
#include "engine/files/ReplaceSteps.h"
#include "engine/services_test_support.h"
#include "persistence/SaveCode.h"
#include "persistence/SaveTransfer.h"
#include "persistence/SaveWriter.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Tarnbolt::SaveBundle;
using Tarnbolt::SaveCode;
using Tarnbolt::SaveCodeError;
using Tarnbolt::SaveImportError;
using Tarnbolt::SaveTransfer;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

SaveBundle GameBundle(int hangars = 3) {
    return {Tarnbolt::WriteSave(Tarnbolt::Testing::LargeSave(hangars)),
            Bytes(R"({"version": 1, "notation": "letters"})")};
}

std::string Message(const std::string& code) {
    try {
        SaveCode::Decode(code);
    } catch (const SaveCodeError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(SaveCodeText, ASaveAndItsSideFileComeBackByteForByteHoweverTheCodeIsBrokenIntoLines) {
    const std::vector<SaveBundle> bundles{GameBundle(), {GameBundle().save, {}}, GameBundle(200)};
    for (const SaveBundle& bundle : bundles) {
        const std::string code = SaveCode::Encode(bundle);
        EXPECT_EQ(code.substr(0, 4), "TB1-");
        EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        EXPECT_EQ(SaveCode::Decode(code), bundle);
        std::string wrapped = "  ";
        for (std::size_t i = 0; i < code.size(); i += 76) wrapped += code.substr(i, 76) + "\r\n";
        EXPECT_EQ(SaveCode::Decode(wrapped), bundle);
    }
}

TEST(SaveCodeText, AMistypedCutOrForeignCodeIsRefusedWithItsFaultNamed) {
    const std::string code = SaveCode::Encode(GameBundle());
    std::string changed = code;
    changed[200] = changed[200] == 'A' ? 'B' : 'A';
    std::string star = code;
    star[40] = '*';
    std::string wrappedStar = code.substr(0, 20) + "\n" + code.substr(20);
    wrappedStar[41] = '*';
    struct Case {
        std::string text;
        std::string says;
    };
    const std::vector<Case> cases{
        {changed, "the code's checksum does not match: a character was changed"},
        {star, "the code is damaged at character 41 ('*')"},
        {wrappedStar, "the code is damaged at character 42 ('*')"},
        {code.substr(0, code.size() - 10), "the code is cut short: it has " + std::to_string(code.size() - 10) +
                                               " of its " + std::to_string(code.size()) + " characters"},
        {code.substr(0, 6), "the code is cut short"},
        {code + "AAAA", "the code runs on past its end: it has " + std::to_string(code.size() + 4) +
                            " characters, of which " + std::to_string(code.size()) + " are the code"},
        {code + code, "the code runs on past its end"},
        {"hello", "this is not a save code (a save code begins with TB1-)"},
        {"TB2-" + code.substr(4), "the code is of version 2, which this build of the game cannot read (it reads 1)"},
        {" \n", "the code is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(Message(c.text).substr(0, c.says.size()), c.says);
    }
}

// Every character of a code, changed to another that a code may hold, is caught: none decodes to
// something else.
TEST(SaveCodeText, NoSingleChangedCharacterGoesUnnoticed) {
    const std::string code = SaveCode::Encode(GameBundle(1));
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (std::size_t i = 4; i < code.size(); ++i) {
        std::string changed = code;
        changed[i] = alphabet[(alphabet.find(code[i]) + 1) % alphabet.size()];
        const std::string says = Message(changed);
        const bool named =
            says.starts_with("the code's checksum does not match") ||
            says.starts_with("the code is damaged near its start") ||
            says == "the code is damaged at character " + std::to_string(code.size()) + " ('" + changed.back() + "')";
        EXPECT_TRUE(named) << "character " << i + 1 << ": " << says;
    }
}

class SaveExportFiles : public ::testing::Test {
protected:
    EngineTest::TemporaryFolder folder;
    std::string exports = (folder.Path() / "exports").string();
};

TEST_F(SaveExportFiles, AnExportImportsBackTheSameFilesAndSaysWhatTheSaveHolds) {
    const std::string save = (folder.Path() / "tarnbolt.bin").string();
    const SaveBundle bundle = GameBundle();
    Tarnbolt::Testing::WriteBytes(save, bundle.save);
    Tarnbolt::Testing::WriteBytes(SaveTransfer::SidePathOf(save), bundle.side);

    const std::string path =
        SaveTransfer::FreeExportPath(exports, "tarnbolt", *Engine::DateTime::FromParts(2026, 12, 31, 7, 5, 9));
    EXPECT_EQ(path, exports + "/tarnbolt-2026-12-31-070509.tarnbolt");
    SaveTransfer::WriteExport(path, SaveTransfer::ReadBundle(save, SaveTransfer::SidePathOf(save)));
    const SaveBundle back = SaveTransfer::ReadExport(path);
    EXPECT_EQ(back, bundle);
    const Tarnbolt::SaveSummary summary = SaveTransfer::Check(back, {});
    EXPECT_EQ(summary.hangars, 3u);
    EXPECT_EQ(summary.tanks, 3u);
    const Tarnbolt::SavePayload payload = Tarnbolt::Testing::LargeSave(3);
    EXPECT_EQ(summary.money, payload.data->Money);
    EXPECT_EQ(summary.moneyTier, payload.data->MoneyTier);
    EXPECT_EQ(summary.date, payload.data->Date.value_or(""));

    const std::string restored = (folder.Path() / "other" / "tarnbolt.bin").string();
    fs::create_directories(folder.Path() / "other");
    SaveTransfer::WriteAsSave(back, restored);
    EXPECT_EQ(Tarnbolt::Testing::ReadBytes(restored), bundle.save);
    EXPECT_EQ(Tarnbolt::Testing::ReadBytes((folder.Path() / "other" / "tarnbolt.side.json").string()), bundle.side);

    EXPECT_EQ(SaveTransfer::FreeExportPath(exports, "tarnbolt", *Engine::DateTime::FromParts(2026, 12, 31, 7, 5, 9)),
              exports + "/tarnbolt-2026-12-31-070509-2.tarnbolt");
}

TEST_F(SaveExportFiles, TheListHoldsOnlyExportFilesNewestFirst) {
    fs::create_directories(exports);
    const auto now = fs::file_time_type::clock::now();
    const std::vector<std::pair<std::string, int>> files{{"old.tarnbolt", 3}, {"new.tarnbolt", 1}, {"mid.tarnbolt", 2}};
    for (const auto& [name, hoursAgo] : files) {
        SaveTransfer::WriteExport(exports + "/" + name, GameBundle(1));
        fs::last_write_time(exports + "/" + name, now - std::chrono::hours(hoursAgo));
    }
    std::ofstream(exports + "/notes.txt") << "not an export";
    fs::create_directories(exports + "/folder.tarnbolt");
    EXPECT_EQ(
        SaveTransfer::ListExports(exports),
        (std::vector<std::string>{exports + "/new.tarnbolt", exports + "/mid.tarnbolt", exports + "/old.tarnbolt"}));
    EXPECT_TRUE(SaveTransfer::ListExports((folder.Path() / "none").string()).empty());
}

TEST_F(SaveExportFiles, AnImportTheGameCouldNotUseIsRefusedWithItsReason) {
    SaveBundle cut = GameBundle();
    cut.save.resize(cut.save.size() / 2);
    Tarnbolt::SavePayload repaired = Tarnbolt::Testing::LargeSave(2);
    repaired.hangarData[1]->AmountSpaceTargets = -4;
    struct Case {
        const char* name;
        SaveBundle bundle;
        std::string says;
    };
    const std::vector<Case> cases{
        {"not a save stream", {Bytes("not a save at all"), {}}, "the save in it cannot be read ("},
        {"a stream cut short", cut, "the save in it cannot be read ("},
        {"values the game would repair",
         {Tarnbolt::WriteSave(repaired), {}},
         "the save in it holds what the game cannot use ("},
        {"a side file that is not JSON",
         {GameBundle().save, Bytes("<html>")},
         "the side file in it cannot be used (not JSON"},
        {"a side file without a version",
         {GameBundle().save, Bytes("{}")},
         "the side file in it cannot be used (no version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            SaveTransfer::Check(c.bundle, {});
            ADD_FAILURE() << "accepted";
        } catch (const SaveImportError& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, c.says.size()), c.says) << error.what();
        }
    }
    // A file far past any export's size is refused before it is read.
    const std::string huge = (folder.Path() / "huge.tarnbolt").string();
    Tarnbolt::Testing::WriteBytes(huge, {});
    fs::resize_file(huge, std::uintmax_t{1} << 30);
    EXPECT_THROW(SaveTransfer::ReadExport(huge), SaveImportError);
}

TEST_F(SaveExportFiles, AFullDiskLeavesNoExportBehind) {
    Engine::Files::SetReplaceStepHook([](Engine::Files::ReplaceStep step, bool done) {
        if (step == Engine::Files::ReplaceStep::WriteTemporary && !done) {
            throw Engine::Files::FileError("write", "x.tmp", std::make_error_code(std::errc::no_space_on_device));
        }
    });
    try {
        SaveTransfer::WriteExport(exports + "/tarnbolt-1.tarnbolt", GameBundle());
        ADD_FAILURE() << "the export was written";
    } catch (const Engine::Files::FileError& error) {
        EXPECT_EQ(error.Reason(), std::errc::no_space_on_device);
    }
    Engine::Files::SetReplaceStepHook({});
    EXPECT_TRUE(fs::is_empty(exports));
}

}  // namespace
