#pragma once
// Runs the timed routines of one scene: starts them, keeps them waiting, resumes them at the frame
// step their wait asks for (step 5 for seconds, frames and conditions, step 7 for the end of frame).

#include "platform/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Component;
class Scene;

namespace detail {
struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    Engine::Scene* scene = nullptr;
    WaitKind kind = WaitKind::NextFrame;
    double logicalTime = 0;  // when the routine last became due; seconds are counted from here
    double deadline = 0;
    long queuedFrame = 0;
    std::uint64_t sequence = 0;  // order of suspension, so routines due together resume in order
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> self;
    bool running = false;
    bool cancelled = false;
};
}  // namespace detail

class RoutineScheduler {
public:
    explicit RoutineScheduler(Scene& scene) : scene_(scene) {}
    ~RoutineScheduler();

    RoutineHandle Start(Component& owner, Routine routine);
    /// Ends a routine; if it is running now, it ends at its next wait.
    void Stop(const std::shared_ptr<detail::RoutineState>& state);
    void StopAll(Component& owner);

    void Suspend(detail::RoutineState& state, detail::WaitKind kind, double seconds, std::function<bool()> condition);

    /// Frame step 5: routines waiting for seconds, for the next frame or for a condition.
    void ResumeDue();
    /// Frame step 7: routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    int WaitingCount() const;

private:
    using StatePtr = std::shared_ptr<detail::RoutineState>;
    struct Timed {
        double deadline;
        std::uint64_t sequence;
        StatePtr state;
        bool operator>(const Timed& o) const {
            return deadline != o.deadline ? deadline > o.deadline : sequence > o.sequence;
        }
    };

    void Resume(const StatePtr& state);
    void Finish(const StatePtr& state);
    void ResumeInOrder(std::vector<StatePtr>& due);

    Scene& scene_;
    std::uint64_t nextSequence_ = 1;
    std::vector<StatePtr> nextFrame_;
    std::vector<StatePtr> conditions_;
    std::vector<StatePtr> endOfFrame_;
    // A heap ordered by std::greater (soonest first): a vector, so that WaitingCount can skip the
    // stopped routines that stay in it until their deadline.
    std::vector<Timed> timed_;
};

}  // namespace Engine
