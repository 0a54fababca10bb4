/*
 * Orders waiting routines with a sorted run and a heap, and writes each entry's place into its
 * routine's state (timedSlot and timedInRun), so that Remove finds it without a search. Code that
 * moves an entry must therefore update that place. Removing from the run leaves a hole, and
 * SkipRunHoles keeps holes away from the run's front, which SoonestDeadline and TakeSoonest read
 * unchecked.
 */
#include "engine/core/TimedWaits.h"

#include "engine/core/RoutineScheduler.h"

#include <utility>

namespace Engine {

using detail::RoutineState;

void TimedWaits::Add(RoutineState& state, double deadline) {
    const Entry entry{deadline, state.sequence, &state};
    // After a last run entry due at 5.0, a new wait for 5.0 with a higher sequence is appended,
    // while one for 4.0 goes to the heap.
    if (run_.size() == runFront_ || !entry.Before(run_.back())) {
        // Must come before timedSlot is set, because dropping entries shifts the indices. Waiting
        // until half is taken keeps the cost of moving the rest low per wait.
        if (runFront_ >= 1024 && runFront_ * 2 >= run_.size()) DropTakenRun();
        state.timedSlot = static_cast<int>(run_.size());
        state.timedInRun = true;
        run_.push_back(entry);
        return;
    }
    state.timedInRun = false;
    heap_.push_back(entry);
    SiftUp(heap_.size() - 1);
}

void TimedWaits::Remove(RoutineState& state) {
    if (state.timedSlot < 0) return;
    const auto slot = static_cast<std::size_t>(state.timedSlot);
    state.timedSlot = -1;
    if (state.timedInRun) {
        // The entry keeps its deadline and sequence, so the run stays ordered and no other slot
        // changes.
        run_[slot].state = nullptr;
        ++runHoles_;
        SkipRunHoles();
        return;
    }
    heap_[slot] = heap_.back();
    heap_.pop_back();
    if (slot == heap_.size()) return;
    // The last entry may come from another branch of the heap, so it may belong above or below
    // this slot; at most one of the two calls moves it.
    SiftUp(slot);
    SiftDown(slot);
}

double TimedWaits::SoonestDeadline() {
    if (runFront_ == run_.size()) return heap_.front().deadline;
    if (heap_.empty() || run_[runFront_].Before(heap_.front())) return run_[runFront_].deadline;
    return heap_.front().deadline;
}

RoutineState& TimedWaits::TakeSoonest() {
    RoutineState* taken = nullptr;
    if (runFront_ < run_.size() && (heap_.empty() || run_[runFront_].Before(heap_.front()))) {
        taken = run_[runFront_++].state;
        SkipRunHoles();
    } else {
        taken = heap_.front().state;
        heap_.front() = heap_.back();
        heap_.pop_back();
        if (!heap_.empty()) {
            Place(0);
            SiftDown(0);
        }
    }
    taken->timedSlot = -1;
    return *taken;
}

void TimedWaits::SkipRunHoles() {
    while (runFront_ < run_.size() && !run_[runFront_].state) {
        ++runFront_;
        --runHoles_;
    }
    // With nothing left to take, the indices can start from zero again.
    if (runFront_ == run_.size()) {
        run_.clear();
        runFront_ = 0;
    }
}

void TimedWaits::DropTakenRun() {
    run_.erase(run_.begin(), run_.begin() + static_cast<std::ptrdiff_t>(runFront_));
    runFront_ = 0;
    for (std::size_t i = 0; i < run_.size(); ++i)
        if (run_[i].state) run_[i].state->timedSlot = static_cast<int>(i);
}

void TimedWaits::Place(std::size_t slot) { heap_[slot].state->timedSlot = static_cast<int>(slot); }

void TimedWaits::SiftUp(std::size_t slot) {
    while (slot > 0) {
        const std::size_t parent = (slot - 1) / 2;
        if (!heap_[slot].Before(heap_[parent])) break;
        std::swap(heap_[slot], heap_[parent]);
        Place(slot);
        slot = parent;
    }
    // Needed even when nothing moved: this is what records the slot of an entry just added.
    Place(slot);
}

void TimedWaits::SiftDown(std::size_t slot) {
    for (;;) {
        const std::size_t left = 2 * slot + 1;
        if (left >= heap_.size()) break;
        std::size_t child = left;
        // The earlier child has to rise, or it would end up below a later sibling.
        if (left + 1 < heap_.size() && heap_[left + 1].Before(heap_[left])) child = left + 1;
        if (!heap_[child].Before(heap_[slot])) break;
        std::swap(heap_[slot], heap_[child]);
        Place(slot);
        slot = child;
    }
    Place(slot);
}

}  // namespace Engine
