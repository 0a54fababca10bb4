// A save carried out of the game and back: its code, the export file, and what an import must pass
// before it may replace anything.
#include "SampleSave.h"
#include "SaveFiles.h"
#include "engine/files/ReplaceSteps.h"
#include "engine/services_test_support.h"
#include "persistence/SaveCode.h"
#include "persistence/SaveTransfer.h"
#include "persistence/SaveWriter.h"
#include "persistence/SideStore.h"
#include "platform/Deflate.h"
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Tarnbolt::SaveBundle;
using Tarnbolt::SaveCode;
using Tarnbolt::SaveCodeError;
using Tarnbolt::SaveImportError;
using Tarnbolt::SaveTransfer;

// The text's characters become bytes as they stand, with no terminating zero added.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The save comes from the game's own writer, so a decoded bundle can also pass
// SaveTransfer::Check. The side file is the short text below, which carries the version that Check
// insists on. Tests that need another side file take only the save from here.
SaveBundle GameBundle(int hangars = 3) {
    return {Tarnbolt::WriteSave(Tarnbolt::Testing::LargeSave(hangars)),
            Bytes(R"({"version": 1, "notation": "letters"})")};
}

// Turns the outcome of a decode into one string to compare. A code that decodes gives "accepted",
// which matches none of the expected refusals, so a wrongly accepted code fails its test. An
// exception of another type passes through and fails the test as well.
std::string Message(const std::string& code) {
    try {
        SaveCode::Decode(code);
    } catch (const SaveCodeError& error) {
        return error.what();
    }
    return "accepted";
}

// A character's place is its six-bit value, so the order matters: CodeOf encodes by index, and
// another test steps from a character to its neighbour.
constexpr std::string_view CodeAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Lowest byte first: 0x01020304 is written as 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

/// A code of the given sizes and deflate stream, with its length and checksum right: what only a
/// deliberate encoder makes.
std::string CodeOf(std::uint32_t saveSize, std::uint32_t sideSize, const std::vector<std::uint8_t>& stream) {
    // The checksum covers the two sizes and the stream, but neither itself nor the length in front
    // of it.
    std::vector<std::uint8_t> covered;
    PutU32(covered, saveSize);
    PutU32(covered, sideSize);
    covered.insert(covered.end(), stream.begin(), stream.end());
    std::vector<std::uint8_t> body;
    // The 8 are the length and checksum fields themselves, so the length is that of the whole
    // body: a stream of 100 bytes makes 108 covered bytes and a length of 116.
    PutU32(body, static_cast<std::uint32_t>(8 + covered.size()));
    PutU32(body, static_cast<std::uint32_t>(crc32(0, covered.data(), static_cast<uInt>(covered.size()))));
    body.insert(body.end(), covered.begin(), covered.end());
    std::string code = "TB1-";
    std::uint32_t bits = 0;
    int bitCount = 0;
    // Bits not yet written wait at the low end of `bits`; spent ones are masked off and in time
    // shifted out at the top. The bytes FF 00 give 63, then 48, with four zero bits left over,
    // which the line after the loop turns into a last character: "_wA".
    for (std::uint8_t byte : body) {
        bits = (bits << 8) | byte;
        for (bitCount += 8; bitCount >= 6;) code += CodeAlphabet[(bits >> (bitCount -= 6)) & 0x3F];
    }
    // Two or four bits can be left over. They are filled up with zeros at the low end, and no
    // padding character follows.
    if (bitCount > 0) code += CodeAlphabet[(bits << (6 - bitCount)) & 0x3F];
    return code;
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::vector<std::uint8_t> Noise(std::size_t count) {
    std::mt19937 random(3);
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

// Each bundle is decoded twice, once from the code as encoded and once from a copy with blanks and
// line breaks in it. The empty side file checks that nothing comes back as nothing, not as an
// error.
TEST(SaveCodeText, ASaveAndItsSideFileComeBackByteForByteHoweverTheCodeIsBrokenIntoLines) {
    // From a first hangar to a long row, and a side file at its cap of bytes that do not compress.
    const std::vector<SaveBundle> bundles{GameBundle(1),
                                          {GameBundle().save, {}},
                                          GameBundle(200),
                                          GameBundle(1000),
                                          {GameBundle().save, Noise(Tarnbolt::SideStore::MaxFileBytes)}};
    for (const SaveBundle& bundle : bundles) {
        const std::string code = SaveCode::Encode(bundle);
        EXPECT_EQ(code.substr(0, 4), "TB1-");
        // The prefix passes this too, since letters, digits and the hyphen all belong to the
        // alphabet.
        EXPECT_EQ(code.find_first_not_of(CodeAlphabet), std::string::npos);
        EXPECT_LE(code.size(), SaveCode::MaxCharacters());
        EXPECT_EQ(SaveCode::Decode(code), bundle);
        // The leading blanks and the line break after the last piece check both ends of the text
        // as well as its middle.
        std::string wrapped = "  ";
        for (std::size_t i = 0; i < code.size(); i += 76) wrapped += code.substr(i, 76) + "\r\n";
        EXPECT_EQ(SaveCode::Decode(wrapped), bundle);
    }
}

// Each expected text is compared only as the beginning of the message, so a case may stop before
// the details it does not care about.
TEST(SaveCodeText, AMistypedCutOrForeignCodeIsRefusedWithItsFaultNamed) {
    const std::string code = SaveCode::Encode(GameBundle());
    std::string changed = code;
    // The replacement depends on what stands there, because writing a fixed 'A' over an 'A' would
    // leave the code unchanged.
    changed[200] = changed[200] == 'A' ? 'B' : 'A';
    std::string star = code;
    star[40] = '*';
    // The line break at index 20 moves the rest along by one. The star at index 41 is therefore
    // reported as character 42: positions count the text as pasted, line breaks included.
    std::string wrappedStar = code.substr(0, 20) + "\n" + code.substr(20);
    wrappedStar[41] = '*';
    struct Case {
        std::string text;
        std::string says;
    };
    // Six characters leave only two after the prefix, 12 bits of a 32-bit length. The full size
    // cannot be known from them, so that case expects no counts.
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
        // Only the start of the text is traced, so that a failure does not print whole codes.
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(Message(c.text).substr(0, c.says.size()), c.says);
    }
}

// The code must stay under a third of the files' size: files of 300,000 bytes may give at most
// 99,999 characters. Compression has to outweigh the growth that writing bytes as text brings.
TEST(SaveCodeText, ALongRowsCodeIsAFractionOfItsFiles) {
    const SaveBundle bundle = GameBundle(1000);
    // Uncompressed, the code would be 4/3 of the files.
    EXPECT_LT(SaveCode::Encode(bundle).size() * 3, bundle.save.size() + bundle.side.size());
}

// A code whose checksum matches but whose stream was made to hurt: sizes past the caps, a stream that
// inflates far past what its sizes say (a "zip bomb"), one cut short. None is inflated past the sizes,
// and no size past the caps is allocated at all.
TEST(SaveCodeText, ACodeWhoseStreamDisagreesWithItsSizesIsRefusedBeforeTheBytesAreMade) {
    const std::vector<std::uint8_t> save = GameBundle(1).save;
    const std::vector<std::uint8_t> stream = Engine::Deflate::Compress(save);
    // 64 MiB of zeros shrink to a tiny fraction of that, so a short code can claim or hide a huge
    // output.
    const std::vector<std::uint8_t> bomb = Engine::Deflate::Compress(std::vector<std::uint8_t>(64u << 20, 0));
    const auto saveSize = static_cast<std::uint32_t>(save.size());
    struct Case {
        std::string what;
        std::string code;
    };
    // The last two cases miss in opposite directions: one declares ten side bytes that the stream
    // lacks, the other one byte fewer than the stream yields. Both must be refused, so the
    // inflated size has to match exactly.
    const std::vector<Case> cases{
        {"a save past its cap", CodeOf(0xFFFFFFFFu, 0, bomb)},
        {"a side file past its cap", CodeOf(16, 0xFFFFFFFFu, bomb)},
        {"a bomb within the caps' sizes", CodeOf(1000, 0, bomb)},
        {"a stream cut short", CodeOf(saveSize, 0, {stream.begin(), stream.end() - 4})},
        {"a stream of fewer bytes than its sizes", CodeOf(saveSize, 10, stream)},
        {"a stream of more bytes than its sizes", CodeOf(saveSize - 1, 0, stream)},
    };
    // The same helper with the right sizes must decode first. Otherwise a mistake in CodeOf could
    // cause the refusals below and the cases would prove nothing.
    ASSERT_EQ(SaveCode::Decode(CodeOf(saveSize, 0, stream)), (SaveBundle{save, {}}));
    for (const Case& c : cases) {
        EXPECT_EQ(Message(c.code), "the code does not hold a save") << c.what;
    }
}

// Every character of a code, changed to another that a code may hold, is caught: none decodes to
// something else.
TEST(SaveCodeText, NoSingleChangedCharacterGoesUnnoticed) {
    const std::string code = SaveCode::Encode(GameBundle(1));
    // The loop starts after "TB1-", since a changed prefix is refused for other reasons. A bundle
    // of one hangar keeps the code short, which matters because it is decoded once for each of its
    // characters.
    for (std::size_t i = 4; i < code.size(); ++i) {
        std::string changed = code;
        // The next character of the alphabet, with '_' wrapping round to 'A', is always a
        // different one and always legal, so the decoder cannot reject it for its kind alone.
        changed[i] = CodeAlphabet[(CodeAlphabet.find(code[i]) + 1) % CodeAlphabet.size()];
        const std::string says = Message(changed);
        // The last character needs its own message: some of its bits may be mere filling, and
        // changing them leaves the decoded bytes and so the checksum the same. The length stands
        // outside the checksum too, so damage there may be reported as near the start.
        const bool named =
            says.starts_with("the code's checksum does not match") ||
            says.starts_with("the code is damaged near its start") ||
            says == "the code is damaged at character " + std::to_string(code.size()) + " ('" + changed.back() + "')";
        EXPECT_TRUE(named) << "character " << i + 1 << ": " << says;
    }
}

class SaveExportFiles : public ::testing::Test {
protected:
    // Declared before `exports`, whose initializer reads its path. The exports folder is not
    // created here; writing an export has to do that.
    EngineTest::TemporaryFolder folder;
    std::string exports = (folder.Path() / "exports").string();
};

TEST_F(SaveExportFiles, AnExportImportsBackTheSameFilesAndSaysWhatTheSaveHolds) {
    const std::string save = (folder.Path() / "tarnbolt.bin").string();
    const SaveBundle bundle = GameBundle();
    Tarnbolt::Testing::WriteBytes(save, bundle.save);
    Tarnbolt::Testing::WriteBytes(SaveTransfer::SidePathOf(save), bundle.side);

    // Hour, minute and second are padded to two digits each, so 7:05:09 becomes 070509.
    const std::string path =
        SaveTransfer::FreeExportPath(exports, "tarnbolt", *Engine::DateTime::FromParts(2026, 12, 31, 7, 5, 9));
    EXPECT_EQ(path, exports + "/tarnbolt-2026-12-31-070509.tarnbolt");
    SaveTransfer::WriteExport(path, SaveTransfer::ReadBundle(save, SaveTransfer::SidePathOf(save)));
    const SaveBundle back = SaveTransfer::ReadExport(path);
    EXPECT_EQ(back, bundle);
    const Tarnbolt::SaveSummary summary = SaveTransfer::Check(back, {});
    EXPECT_EQ(summary.hangars, 3u);
    EXPECT_EQ(summary.tanks, 3u);
    // Built anew with the same count as GameBundle's default, this payload gives the values that
    // were written into the save.
    const Tarnbolt::SavePayload payload = Tarnbolt::Testing::LargeSave(3);
    EXPECT_EQ(summary.money, payload.data->Money);
    EXPECT_EQ(summary.moneyTier, payload.data->MoneyTier);
    EXPECT_EQ(summary.date, payload.data->Date.value_or(""));

    // The restored save goes to a folder of its own, so the files written at the start cannot
    // satisfy the comparison. The side file is expected beside it, under the name derived from the
    // save's.
    const std::string restored = (folder.Path() / "other" / "tarnbolt.bin").string();
    fs::create_directories(folder.Path() / "other");
    SaveTransfer::WriteAsSave(back, restored);
    EXPECT_EQ(Tarnbolt::Testing::ReadBytes(restored), bundle.save);
    EXPECT_EQ(Tarnbolt::Testing::ReadBytes((folder.Path() / "other" / "tarnbolt.side.json").string()), bundle.side);

    // The export written above holds the name for this second, so the next free one gets "-2"
    // before the extension.
    EXPECT_EQ(SaveTransfer::FreeExportPath(exports, "tarnbolt", *Engine::DateTime::FromParts(2026, 12, 31, 7, 5, 9)),
              exports + "/tarnbolt-2026-12-31-070509-2.tarnbolt");
}

TEST_F(SaveExportFiles, TheListHoldsOnlyExportFilesNewestFirst) {
    fs::create_directories(exports);
    const auto now = fs::file_time_type::clock::now();
    // Neither the order of creation nor that of the names, forwards or backwards, matches the
    // order by age, so only sorting by time passes.
    const std::vector<std::pair<std::string, int>> files{{"old.tarnbolt", 3}, {"new.tarnbolt", 1}, {"mid.tarnbolt", 2}};
    for (const auto& [name, hoursAgo] : files) {
        SaveTransfer::WriteExport(exports + "/" + name, GameBundle(1));
        // Set after the export is written, because writing it would renew the time.
        fs::last_write_time(exports + "/" + name, now - std::chrono::hours(hoursAgo));
    }
    std::ofstream(exports + "/notes.txt") << "not an export";
    // The extension alone is not enough: a folder that bears it must stay out of the list.
    fs::create_directories(exports + "/folder.tarnbolt");
    EXPECT_EQ(
        SaveTransfer::ListExports(exports),
        (std::vector<std::string>{exports + "/new.tarnbolt", exports + "/mid.tarnbolt", exports + "/old.tarnbolt"}));
    EXPECT_TRUE(SaveTransfer::ListExports((folder.Path() / "none").string()).empty());
}

TEST_F(SaveExportFiles, AnImportTheGameCouldNotUseIsRefusedWithItsReason) {
    SaveBundle cut = GameBundle();
    cut.save.resize(cut.save.size() / 2);
    // This save is written as a sound stream, so it can be read and is refused only for its
    // negative amount. Two hangars are the fewest that have an index 1.
    Tarnbolt::SavePayload repaired = Tarnbolt::Testing::LargeSave(2);
    repaired.hangarData[1]->AmountSpaceTargets = -4;
    struct Case {
        const char* name;
        SaveBundle bundle;
        std::string says;
    };
    // The expected texts stop at or soon after the opening bracket; the rest of the detail is left
    // unchecked and is printed when a case fails.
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
    // The file is created empty and then stretched to 1 GiB, so the test need not write that many
    // bytes itself.
    Tarnbolt::Testing::WriteBytes(huge, {});
    fs::resize_file(huge, std::uintmax_t{1} << 30);
    EXPECT_THROW(SaveTransfer::ReadExport(huge), SaveImportError);
}

TEST_F(SaveExportFiles, AFullDiskLeavesNoExportBehind) {
    Engine::Files::SetReplaceStepHook([](Engine::Files::ReplaceStep step, bool done) {
        // The hook throws while the step is still reported as not done, so the failure comes
        // before the temporary file counts as written.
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
    // The hook is set through a free function and outlives this test's objects, so it must be
    // cleared or later writes would fail too.
    Engine::Files::SetReplaceStepHook({});
    // is_empty throws for a missing folder, so this also shows that the folder was made before the
    // write failed. Neither the export nor a temporary file may be left in it.
    EXPECT_TRUE(fs::is_empty(exports));
}

}  // namespace
