// The side file in the real game: written with each save, and never at the save's cost.
#include "scenarios/GameRun.h"

#include "economy/MoneyManager.h"
#include "persistence/DataManager.h"
#include "platform/Files.h"
#include "platform/SideFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Tarnbolt::DataManager;
using Tarnbolt::MoneyManager;

// Each test plays a game until a pause writes the save and the side file, replaces the side file
// by hand, and starts a second game on the same folder. The first game sits in its own scope so
// that it has ended before its file is replaced. The device belongs to the fixture and outlives
// both games.
class SideFileScenario : public ::testing::Test {
protected:
    std::filesystem::path SideFile() const { return device.folder.Path() / "tarnbolt.side.json"; }
    Device device;
};

TEST_F(SideFileScenario, ABrokenSideFileCostsTheSaveNothingAndTheNextSaveWritesItAgain) {
    {
        GameRun played;
        played.RunFor(5);
        MoneyManager::instance->Add(5, 2);
        played.scene.SendApplicationPause(true);
    }
    ASSERT_TRUE(std::filesystem::exists(SideFile()));
    const std::string save = EngineTest::ReadWholeFile(device.SaveFile());
    // The text lacks its closing brace, so it cannot be parsed as JSON at all.
    std::ofstream(SideFile(), std::ios::binary) << "{\"version\": \"x\"";

    // The capture starts before the game does, because the side file is read while the game
    // starts.
    EngineTest::WarningCapture log;
    GameRun game;
    game.RunFor(5);
    EXPECT_EQ(MoneyManager::data->MoneyTier, 2) << "the save's wallet";
    EXPECT_EQ(EngineTest::ReadWholeFile(device.SaveFile()), save);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("The side file " + SideFile().string() + " could not be read"), std::string::npos)
        << log.warnings[0];
    // The damaged text is kept under another name, so the next save can write a fresh side file
    // without destroying it.
    EXPECT_EQ(EngineTest::ReadWholeFile(SideFile().string() + ".unreadable"), "{\"version\": \"x\"");

    game.scene.SendApplicationPause(true);
    EXPECT_EQ(Engine::SideFile::Parse(Engine::Files::ReadAll(SideFile().string())).version, 1);
}

TEST_F(SideFileScenario, FieldsOfANewerBuildSurviveAGameOfThisOne) {
    {
        GameRun played;
        played.RunFor(5);
        played.scene.SendApplicationPause(true);
    }
    std::ofstream(SideFile(), std::ios::binary) << R"({"version": 2, "notation": "letters"})";
    GameRun game;
    game.RunFor(5);
    game.scene.SendApplicationPause(true);
    const Engine::SideFile::Content written = Engine::SideFile::Parse(Engine::Files::ReadAll(SideFile().string()));
    // The version stays at 2: this build writes 1 in a file of its own but does not lower a higher
    // number it has read.
    EXPECT_EQ(written.version, 2);
    EXPECT_EQ(written.fields.Text("notation"), "letters");
}

}  // namespace
