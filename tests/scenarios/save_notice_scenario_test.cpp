// The real game when a save fails: the player is told in the game, for a while, and why.
#include "scenarios/GameRun.h"

#include "engine/files/ReplaceSteps.h"
#include "game/GameManager.h"
#include "platform/Files.h"
#include "platform/UI.h"

#include <gtest/gtest.h>

#include <system_error>

namespace {

using Scenario::Device;
using Scenario::GameRun;

// One failed save, one expiry and one good save run in a single game, so the notice is seen
// appearing twice and leaving in two ways: by time and by success.
TEST(SaveNoticeScenario, ASaveThatFailsShowsTheNoticeWithTheReasonUntilItsTimeIsUpOrASaveWorks) {
    Device device;
    GameRun game;
    ASSERT_TRUE(game.RunUntil([] { return Tarnbolt::GameManager::Instance->IsLoaded(); }));
    Engine::GameObject& panel = game.Object("NoticeCanvas/SaveNotice/Panel");
    EXPECT_FALSE(panel.ActiveSelf());

    // The hook throws while done is still false, before the temporary file is written, and stays
    // in place until it is replaced by an empty one, so both of the next saving pauses fail.
    Engine::Files::SetReplaceStepHook([](Engine::Files::ReplaceStep step, bool done) {
        if (step == Engine::Files::ReplaceStep::WriteTemporary && !done) {
            throw Engine::Files::FileError("write", "tarnbolt.bin.tmp",
                                           std::make_error_code(std::errc::no_space_on_device));
        }
    });
    game.scene.SendApplicationPause(true);
    game.scene.SendApplicationPause(false);
    EXPECT_TRUE(panel.ActiveInHierarchy());
    EXPECT_EQ(game.Object("NoticeCanvas/SaveNotice/Panel/Title").GetComponent<Engine::Label>()->Text(),
              "Progress could not be saved");
    EXPECT_EQ(game.Object("NoticeCanvas/SaveNotice/Panel/Reason").GetComponent<Engine::Label>()->Text(),
              "No space left on device");
    // Shown at 5.5 seconds and gone at 6.5, so the notice's time has to end between the two.
    game.RunFor(5.5);
    EXPECT_TRUE(panel.ActiveSelf());
    game.RunFor(1);
    EXPECT_FALSE(panel.ActiveSelf()) << "the notice is short";

    game.scene.SendApplicationPause(true);
    EXPECT_TRUE(panel.ActiveSelf());
    Engine::Files::SetReplaceStepHook({});
    // No frame runs between this pause and the check, so the save itself must hide the panel, not
    // the timer.
    game.scene.SendApplicationPause(true);
    EXPECT_FALSE(panel.ActiveSelf()) << "a save that works takes the notice away";
}

}  // namespace
