#pragma once
// The routines waiting for seconds, soonest first: by deadline, then by order of suspension.
//
// Waits are usually added in deadline order (a routine that waits the same time again is due after
// every wait added before it), so they go to an ordered run, appended and taken from its front in
// constant time. Only a wait due before the run's last one goes to a binary heap. The soonest wait
// is the earlier of the run's front and the heap's top.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

namespace detail {
struct RoutineState;
}

class TimedWaits {
public:
    /// Adds a routine due at deadline; its sequence orders waits due at the same time.
    void Add(detail::RoutineState& state, double deadline);
    /// Takes a waiting routine out before it is due.
    void Remove(detail::RoutineState& state);

    bool Empty() const { return Count() == 0; }
    int Count() const { return static_cast<int>(heap_.size() + (run_.size() - runFront_) - runHoles_); }
    /// Deadline of the soonest wait; only when not Empty.
    double SoonestDeadline();
    /// Takes the soonest wait out; only when not Empty.
    detail::RoutineState& TakeSoonest();

    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (std::size_t i = runFront_; i < run_.size(); ++i)
            if (run_[i].state) visit(*run_[i].state);
        for (const Entry& entry : heap_) visit(*entry.state);
    }

private:
    struct Entry {
        double deadline;
        std::uint64_t sequence;
        detail::RoutineState* state;  // nullptr: removed from the run
        bool Before(const Entry& o) const {
            return deadline != o.deadline ? deadline < o.deadline : sequence < o.sequence;
        }
    };

    void SkipRunHoles();
    /// When half of the run or more is taken, before it grows: keeps a run that never empties from
    /// growing without end.
    void DropTakenRun();
    void Place(std::size_t slot);  // tells heap_[slot]'s routine where it is
    void SiftUp(std::size_t slot);
    void SiftDown(std::size_t slot);

    std::vector<Entry> run_;  // ordered; entries before runFront_ are taken
    std::size_t runFront_ = 0;
    std::size_t runHoles_ = 0;  // removed entries at or after runFront_
    std::vector<Entry> heap_;   // a binary min-heap by Entry::Before
};

}  // namespace Engine
