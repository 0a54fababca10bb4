// The touch model: the phases and movements of fingers fed between frames, as the game reads them.
#include "ui_test_support.h"

#include "platform/Input.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;
using namespace EngineTest;

namespace {

// What one frame's Update saw: the number of touches down, and the details of touch 0.
struct Seen {
    int count;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

/// Reads touch 0 in its Update, as a camera controller does.
class TouchReader : public Component {
public:
    // The count is checked first because GetTouch(0) throws when there is no touch. An empty frame
    // is still recorded, so the index in frames matches the frames run; its phase is just a
    // filler.
    void Update() override {
        if (Input::TouchCount() == 0) {
            frames.push_back({0, TouchPhase::Began, {}, {}});
            return;
        }
        Touch t = Input::GetTouch(0);
        frames.push_back({Input::TouchCount(), t.Phase, t.Position, t.DeltaPosition});
    }
    std::vector<Seen> frames;
};

class TouchModel : public UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        reader = &CreateObject("reader").AddComponent<TouchReader>();
        Frame();  // Start
        // Drops the record of the start-up frame, so that frames[0] is the first frame a test runs
        // itself.
        reader->frames.clear();
    }
    TouchReader* reader = nullptr;
    InputState& input = InputState::Instance();
};

void ExpectSeen(const Seen& seen, int count, TouchPhase phase, Vector2 position, Vector2 delta) {
    EXPECT_EQ(seen.count, count);
    // With no touch the other fields are fillers, so there is nothing to compare.
    if (count == 0) return;
    EXPECT_EQ(seen.phase, phase);
    EXPECT_EQ(seen.position, position);
    EXPECT_EQ(seen.delta, delta);
}

// A touch's delta is its movement since the previous frame. In the second frame it runs from (100,
// 100) by way of (110, 100) to (130, 90), which gives (30, -10).
TEST_F(TouchModel, AFingerGoesThroughBeganMovedStationaryEndedWithItsMovementPerFrame) {
    input.Press(7, {100, 100});
    Frame();
    input.Move(7, {110, 100});
    input.Move(7, {130, 90});  // two moves in one frame add up
    Frame();
    Frame();  // no movement
    input.Move(7, {130, 70});
    // The release position counts as movement too: (0, -20) from the move and (10, 0) from the
    // release give the (10, -20) seen with Ended.
    input.Release(7, {140, 70});
    Frame();
    Frame();

    ASSERT_EQ(reader->frames.size(), 5u);
    ExpectSeen(reader->frames[0], 1, TouchPhase::Began, {100, 100}, {0, 0});
    ExpectSeen(reader->frames[1], 1, TouchPhase::Moved, {130, 90}, {30, -10});
    ExpectSeen(reader->frames[2], 1, TouchPhase::Stationary, {130, 90}, {0, 0});
    ExpectSeen(reader->frames[3], 1, TouchPhase::Ended, {140, 70}, {10, -20});
    ExpectSeen(reader->frames[4], 0, {}, {}, {});
    // The pointer stays where the finger was lifted, even in the frame after the touch is gone.
    EXPECT_EQ(Input::PointerPosition(), (Vector2{140, 70}));
}

// Both events arrive before a single frame has run. Ended is held back for the next frame, or an
// Update would never see the tap begin.
TEST_F(TouchModel, TapFasterThanAFrameIsStillSeenBeganThenEnded) {
    input.Press(1, {50, 60});
    input.Release(1, {50, 60});
    Frame();
    Frame();
    Frame();
    ASSERT_EQ(reader->frames.size(), 3u);
    ExpectSeen(reader->frames[0], 1, TouchPhase::Began, {50, 60}, {});
    ExpectSeen(reader->frames[1], 1, TouchPhase::Ended, {50, 60}, {});
    ExpectSeen(reader->frames[2], 0, {}, {}, {});
}

TEST_F(TouchModel, WhenTheFirstFingerLiftsTheSecondBecomesTouchZeroNextFrame) {
    input.Press(1, {100, 100});
    input.Press(2, {300, 300});
    Frame();
    input.Release(1, {100, 100});
    input.Move(2, {310, 300});
    Frame();
    input.Move(2, {320, 300});
    Frame();

    ASSERT_EQ(reader->frames.size(), 3u);
    ExpectSeen(reader->frames[0], 2, TouchPhase::Began, {100, 100}, {});
    // The lifted finger is still counted and keeps index 0 during its Ended frame. Finger 2 moves
    // up to index 0 in the frame after.
    ExpectSeen(reader->frames[1], 2, TouchPhase::Ended, {100, 100}, {});
    EXPECT_EQ(Input::GetTouch(0).FingerId, 2);
    // The delta is finger 2's own movement in this frame, from 310 to 320, and not the distance
    // between the two fingers.
    ExpectSeen(reader->frames[2], 1, TouchPhase::Moved, {320, 300}, {10, 0});
}

TEST_F(TouchModel, CancelledFingerEndsAsCancelledAndUnknownFingersAreIgnored) {
    // Events for a finger that was never pressed create no touch, so the first frame below counts
    // 1 and not 2.
    input.Move(9, {1, 1});  // never went down
    input.Release(9, {1, 1});
    input.Press(3, {200, 200});
    Frame();
    // Cancel takes no position, so the touch ends at its last known one, (200, 200).
    input.Cancel(3);
    Frame();
    Frame();
    ASSERT_EQ(reader->frames.size(), 3u);
    ExpectSeen(reader->frames[0], 1, TouchPhase::Began, {200, 200}, {});
    ExpectSeen(reader->frames[1], 1, TouchPhase::Cancelled, {200, 200}, {});
    ExpectSeen(reader->frames[2], 0, {}, {}, {});
}

TEST_F(TouchModel, MouseMovesThePointerWithoutATouchAndBadIndexesThrow) {
    input.MovePointer({321, 654});
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::PointerPosition(), (Vector2{321, 654}));
    // With no touches there is no valid index, so 0 throws just as -1 does.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

}  // namespace
