// The settings' Saves panel in the real game: a save exported and imported back, a second import
// that brings back the save the first replaced, imports that must not touch anything, a full disk
// during an export, and a start afresh.
#include "scenarios/PanelPlay.h"

#include "engine/files/ReplaceSteps.h"
#include "engine/runner/GameRestart.h"
#include "engine/services/RestartRequest.h"
#include "game/SavesPanel.h"
#include "persistence/DataManager.h"
#include "persistence/SaveTransfer.h"
#include "platform/Clipboard.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Scenario::Device;
using Scenario::GameRun;
using Scenario::PanelPlay;
using Tarnbolt::SaveTransfer;

// The tests here drive the running game by tapping UI paths, then check three places: the panel's
// message, the bytes in the device folder and the list of exports. The panel does not restart the
// game itself but leaves a request, which Restart() takes and carries out. That request and the
// replace-step hook live outside the fixture object, so SetUp() clears the one and TearDown() the
// other. The game has finished loading before a test body starts.
class SavesPanelScenario : public ::testing::Test {
protected:
    void SetUp() override {
        (void)Engine::TakeRestartRequest();
        play.Loaded();
    }
    // This runs even after a failed ASSERT. The full-disk test's hook refers to a local variable,
    // so it must not outlive that test.
    void TearDown() override { Engine::Files::SetReplaceStepHook({}); }

    // The component is looked up anew on each call, so no reference to it is held across
    // Restart().
    Tarnbolt::SavesPanel& Panel() { return *game.Object("SavesPanel").GetComponent<Tarnbolt::SavesPanel>(); }
    std::string Message() { return Panel().Message->Text(); }
    bool Shown(const char* path) { return game.Object(path).ActiveInHierarchy(); }
    // A failed ASSERT here leaves this helper but not the test that called it, which then goes on
    // with the panel closed.
    void OpenSaves() {
        play.Tap("Canvas/SettingsButton");
        play.Tap("Canvas/SettingPanel/SavesButton");
        ASSERT_TRUE(Shown("Canvas/SavesPanel"));
    }
    std::vector<std::string> Exports() { return SaveTransfer::ListExports(device.folder.Path() / "exports"); }
    /// Carries out the restart the panel asked for, as the runners do between frames.
    void Restart() {
        // The request's text goes on to RestartGame() as its last argument, the place for the save
        // file's path.
        const std::optional<std::string> request = Engine::TakeRestartRequest();
        ASSERT_TRUE(request) << "no restart was asked for; the panel says: " << Message();
        Engine::RestartGame(game.scene, game.content, {}, *request);
        // One frame starts the new game, but loading goes on after it. Tests that need the loaded
        // wallet or hangars call play.Loaded() next.
        game.RunFrame();
    }
    std::string Bytes(const fs::path& path) { return EngineTest::ReadWholeFile(path); }

    // The order of these members matters: the device exists before the game starts on it, play is
    // given the finished game, and they are destroyed in reverse.
    Device device;
    GameRun game;
    PanelPlay play{game};
};

// The wallet's tier marks which save is live: tier 2 is exported, tier 3 is earned afterwards, the
// first import must bring back 2 and the second 3.
TEST_F(SavesPanelScenario, AnExportImportsBackByteForByteAndASecondImportBringsBackTheSaveItReplaced) {
    play.BuildWithTank(0);
    PanelPlay::Earn(5, 2);
    OpenSaves();
    play.Tap("Canvas/SavesPanel/ExportFileButton");
    ASSERT_EQ(Exports().size(), 1u) << Message();
    EXPECT_EQ(Message(), "Exported to " + Exports()[0]);
    // The game was saved first: the export holds this moment's progress.
    const Tarnbolt::SaveBundle exported = SaveTransfer::ReadExport(Exports()[0]);
    // These copies are taken now because they serve twice: for the export's content here, and for
    // the files on disk after the import.
    const std::string save = Bytes(device.SaveFile());
    const std::string side = Bytes(device.folder.Path() / "tarnbolt.side.json");
    EXPECT_EQ(std::string(exported.save.begin(), exported.save.end()), save);
    EXPECT_EQ(std::string(exported.side.begin(), exported.side.end()), side);

    PanelPlay::Earn(9, 3);
    game.RunFor(1);
    play.Tap("Canvas/SavesPanel/ImportFileButton");
    ASSERT_TRUE(Shown("Canvas/SavesPanel/FilesPanel"));
    play.Tap("Canvas/SavesPanel/FilesPanel/File1");
    ASSERT_TRUE(Shown("Canvas/SavesPanel/ConfirmPanel")) << Message();
    const std::string question = Panel().ConfirmText->Text();
    // The expected question is built from the export's own summary, so it must name the tier 2
    // money in the file and not the tier 3 money in the running wallet.
    const Tarnbolt::SaveSummary held = SaveTransfer::Check(exported, {});
    EXPECT_EQ(held.moneyTier, 2);
    EXPECT_NE(question.find("1 hangar, 1 tank, money " +
                            Tarnbolt::MoneyManager::instance->ParseMoney(held.money, held.moneyTier) + "\nwritten " +
                            held.date),
              std::string::npos)
        << question;
    play.Tap("Canvas/SavesPanel/ConfirmPanel/ConfirmButton");
    // The count goes from 1 to 2 before Restart() is called, so the backup of the save to be
    // replaced is already on disk when the restart begins.
    ASSERT_EQ(Exports().size(), 2u);
    const std::string replaced = Exports()[0];
    EXPECT_NE(fs::path(replaced).filename().string().find("before-import-"), std::string::npos) << replaced;
    Restart();
    // The files are compared after a single frame of the new game. Running it on to the end of
    // loading first would give it time to write a save of its own.
    EXPECT_EQ(Bytes(device.SaveFile()), save) << "the imported save, byte for byte";
    EXPECT_EQ(Bytes(device.folder.Path() / "tarnbolt.side.json"), side);
    play.Loaded();
    EXPECT_EQ(PanelPlay::Wallet().MoneyTier, 2);

    OpenSaves();
    play.Tap("Canvas/SavesPanel/ImportFileButton");
    // The backup is expected at the top of the list, ahead of the older export, so File1 now
    // stands for a different file than it did in the first import.
    EXPECT_EQ(Panel().FileButtons[0]->Owner().Child(0).GetComponent<Engine::Label>()->Text(),
              fs::path(replaced).filename().string());
    play.Tap("Canvas/SavesPanel/FilesPanel/File1");
    play.Tap("Canvas/SavesPanel/ConfirmPanel/ConfirmButton");
    Restart();
    play.Loaded();
    // The test never saved the tier 3 money itself, so this also shows that the backup holds the
    // progress made since the export.
    EXPECT_EQ(PanelPlay::Wallet().MoneyTier, 3) << "the progress the first import replaced";
}

TEST_F(SavesPanelScenario, ABrokenOrHostileImportTouchesNeitherTheSaveNorItsBackup) {
    // Saving twice leaves a previous version beside the current one, so the .bak files have
    // content to compare at the end.
    Tarnbolt::GameManager::Instance->Save();
    Tarnbolt::GameManager::Instance->Save();
    const std::vector<fs::path> files{device.SaveFile(), device.folder.Path() / "tarnbolt.bin.bak",
                                      device.folder.Path() / "tarnbolt.side.json",
                                      device.folder.Path() / "tarnbolt.side.json.bak"};
    std::vector<std::string> before;
    for (const fs::path& file : files) before.push_back(Bytes(file));
    const std::vector<std::uint8_t> save(before[0].begin(), before[0].end());
    std::string changed = Tarnbolt::SaveCode::Encode({save, {}});
    // The replacement always differs from what was there: an 'A' becomes 'B' and anything else
    // becomes 'A'. The code has to be longer than 100 characters for this index.
    changed[100] = changed[100] == 'A' ? 'B' : 'A';

    struct Case {
        const char* name;
        std::string clipboard;
        std::string says;
    };
    // The rows get further one by one: the first is no code at all, the second fails its checksum,
    // the third has a good checksum around an unreadable save, and the fourth has a real save with
    // a bad side file.
    const std::vector<Case> cases{
        {"no code", "hello", "this is not a save code"},
        {"a changed character", changed, "the code's checksum does not match"},
        {"not a save stream", Tarnbolt::SaveCode::Encode({{'n', 'o', 'p', 'e'}, {}}), "the save in it cannot be read"},
        {"a side file that is not JSON", Tarnbolt::SaveCode::Encode({save, {'<', 'x', '>'}}),
         "the side file in it cannot be used"},
    };
    OpenSaves();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Clipboard::SetText(c.clipboard);
        play.Tap("Canvas/SavesPanel/PasteCodeButton");
        EXPECT_FALSE(Shown("Canvas/SavesPanel/ConfirmPanel"));
        EXPECT_NE(Message().find(c.says), std::string::npos) << Message();
        EXPECT_NE(Message().find("Your save is as it was."), std::string::npos) << Message();
    }
    // A file in exports/ far larger than any export.
    fs::create_directories(device.folder.Path() / "exports");
    const fs::path huge = device.folder.Path() / "exports" / "huge.tarnbolt";
    // resize_file() needs an existing file, so an empty one is made first.
    std::ofstream(huge).close();
    // The file becomes 2^30 bytes, 1 GiB, without any data being written. It is the sole file in
    // exports/, so it is File1 in the list.
    fs::resize_file(huge, std::uintmax_t{1} << 30);
    play.Tap("Canvas/SavesPanel/ImportFileButton");
    play.Tap("Canvas/SavesPanel/FilesPanel/File1");
    EXPECT_FALSE(Shown("Canvas/SavesPanel/ConfirmPanel"));
    EXPECT_NE(Message().find("huge.tarnbolt cannot be imported: the file is larger than any save's export"),
              std::string::npos)
        << Message();

    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(Bytes(files[i]), before[i]) << files[i];
    EXPECT_FALSE(Engine::TakeRestartRequest());
    EXPECT_EQ(Exports(), std::vector<std::string>{huge.string()}) << "no backup was made for a refused import";
}

TEST_F(SavesPanelScenario, AFullDiskDuringAnExportSaysSoAndLeavesNoFile) {
    OpenSaves();
    // The game's save and its side file are written first; the export's file is the third.
    int opened = 0;
    // The count follows finished opens: 1 for the save, 2 for the side file, 3 for the export. The
    // throw comes before the third file's write, when its temporary already exists and has to be
    // cleaned up.
    Engine::Files::SetReplaceStepHook([&opened](Engine::Files::ReplaceStep step, bool done) {
        if (step == Engine::Files::ReplaceStep::OpenTemporary && done) ++opened;
        if (step == Engine::Files::ReplaceStep::WriteTemporary && !done && opened == 3) {
            throw Engine::Files::FileError("write", "export.tmp", std::make_error_code(std::errc::no_space_on_device));
        }
    });
    play.Tap("Canvas/SavesPanel/ExportFileButton");
    // The hook is removed before the checks, so nothing they do can count as a step or fail.
    Engine::Files::SetReplaceStepHook({});
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(Message(), "The export could not be written (No space left on device). Your save is as it was.");
    EXPECT_TRUE(Exports().empty());
    // The directory itself is checked as well, so a leftover temporary would show even if the list
    // of exports passed over it.
    EXPECT_TRUE(fs::is_empty(device.folder.Path() / "exports"));
    EXPECT_TRUE(Tarnbolt::DataManager::saveProblem.empty()) << "the save itself was written";
}

TEST_F(SavesPanelScenario, StartingAfreshAsksNamingTheLossKeepsABackupAndStartsAsAFirstStart) {
    play.BuildWithTank(0);
    PanelPlay::Earn(5, 2);
    OpenSaves();
    play.Tap("Canvas/SavesPanel/AfreshButton");
    ASSERT_TRUE(Shown("Canvas/SavesPanel/ConfirmPanel"));
    EXPECT_NE(Panel().ConfirmText->Text().find("You lose 1 hangar, 1 tank and money"), std::string::npos)
        << Panel().ConfirmText->Text();
    // The back key answers no, and then closes the panel as its Close button would.
    auto pressBack = [this] {
        char back[64];
        std::snprintf(back, sizeof back, "%.3f back\n", game.scene.Time() + 0.05);
        game.Play(back);
        game.RunFor(0.25);
    };
    pressBack();
    EXPECT_FALSE(Shown("Canvas/SavesPanel/ConfirmPanel"));
    EXPECT_TRUE(Shown("Canvas/SavesPanel"));
    EXPECT_FALSE(Engine::TakeRestartRequest());
    EXPECT_TRUE(Exports().empty());
    pressBack();
    EXPECT_FALSE(Shown("Canvas/SavesPanel"));
    EXPECT_TRUE(Shown("Canvas/SettingPanel"));

    // The settings are still open after the second back key, so OpenSaves(), which starts from the
    // settings button, is not used here.
    play.Tap("Canvas/SettingPanel/SavesButton");
    play.Tap("Canvas/SavesPanel/AfreshButton");
    play.Tap("Canvas/SavesPanel/ConfirmPanel/ConfirmButton");
    ASSERT_EQ(Exports().size(), 1u);
    EXPECT_NE(Exports()[0].find("before-afresh-"), std::string::npos);
    // The backup is read back and must hold what the question said would be lost, not merely
    // exist.
    const Tarnbolt::SaveSummary kept = SaveTransfer::Check(SaveTransfer::ReadExport(Exports()[0]), {});
    EXPECT_EQ(kept.hangars, 1u);
    EXPECT_EQ(kept.tanks, 1u);
    EXPECT_EQ(kept.moneyTier, 2);
    Restart();
    play.Loaded();
    EXPECT_EQ(PanelPlay::Wallet().Money, 1);
    EXPECT_EQ(PanelPlay::Wallet().MoneyTier, 1);
    // The row is back to one hangar, the one for sale; the bought one is gone.
    EXPECT_EQ(game.Object("HangarSpawnPoint").ChildCount(), 1);
    EXPECT_FALSE(play.Hangar(0).HangarData->IsBought) << "the first hangar is for sale again";
}

}  // namespace
