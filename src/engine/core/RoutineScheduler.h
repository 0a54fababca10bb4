#pragma once
// Runs the timed routines of one scene: starts them, keeps them waiting, resumes them at the frame
// step their wait asks for (step 5 for seconds, frames and conditions, step 7 for the end of frame).
//
// A wake moves plain pointers between lists the scheduler keeps for its whole life: no allocation,
// no reference count, and no sort while routines come due in the order they began waiting.

#include "engine/core/TimedWaits.h"
#include "platform/Routine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class Component;
class Scene;

namespace detail {
struct RoutineState : EngineAllocated {
    Routine::Handle handle;
    Component* owner = nullptr;
    Engine::Scene* scene = nullptr;
    WaitKind kind = WaitKind::NextFrame;
    double logicalTime = 0;  // when the routine last became due; seconds are counted from here
    double deadline = 0;
    long queuedFrame = 0;
    std::uint64_t sequence = 0;  // order of suspension, so routines due together resume in order
    std::function<bool()> condition;
    // One for the scheduler until the routine has ended and left every list, one per handle;
    // the state is freed at none.
    int holds = 1;
    int timedSlot = -1;  // place in TimedWaits while waiting for seconds
    bool timedInRun = false;
    bool listed = false;  // in a list of waits or in the batch being resumed
    bool running = false;
    bool cancelled = false;
};
}  // namespace detail

class RoutineScheduler {
public:
    explicit RoutineScheduler(Scene& scene) : scene_(scene) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    /// Ends a routine; if it is running now, it ends at its next wait.
    void Stop(detail::RoutineState& state);
    void StopAll(Component& owner);

    void Suspend(detail::RoutineState& state, detail::WaitKind kind, double seconds);
    void SuspendUntil(detail::RoutineState& state, std::function<bool()>&& condition);

    /// Frame step 5: routines waiting for seconds, for the next frame or for a condition.
    void ResumeDue();
    /// Frame step 7: routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    int WaitingCount() const;

private:
    using List = std::vector<detail::RoutineState*>;

    void Queue(List& list, detail::RoutineState& state);
    void Resume(detail::RoutineState& state);
    void Finish(detail::RoutineState& state);
    /// Gives up the scheduler's hold once the routine has ended and is in no list.
    void RetireIfEnded(detail::RoutineState& state);
    void CollectNextFrame(long frame, double now);
    void CollectTimed(long frame, double frameStart, double now);
    void CollectConditions(long frame, double now);
    void ResumeBatches();

    Scene& scene_;
    std::uint64_t nextSequence_ = 1;
    List nextFrame_;
    List conditions_;
    List endOfFrame_;
    TimedWaits timed_;
    // ResumeDue's batches, each in order of suspension; kept between frames for their capacity.
    List dueFrames_, dueTimed_, dueConditions_, notYet_, dueEndOfFrame_;
};

}  // namespace Engine
