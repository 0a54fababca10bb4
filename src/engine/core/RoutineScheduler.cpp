#include "engine/core/RoutineScheduler.h"

#include "engine/core/Access.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Scene.h"
#include "platform/Log.h"

#include <algorithm>
#include <functional>

namespace Engine {

using detail::ComponentAccess;
using detail::RoutineState;
using detail::WaitKind;

namespace {
// Frees the routine's coroutine frame, once; the state stays behind for the handles that refer to it.
void DestroyFrame(RoutineState& state) {
    if (!state.handle) return;
    state.handle.destroy();
    state.handle = {};
}
}  // namespace

void detail::Suspend(RoutineState* state, WaitKind kind, double seconds, std::function<bool()> condition) {
    state->scene->Routines().Suspend(*state, kind, seconds, std::move(condition));
}

RoutineScheduler::~RoutineScheduler() {
    auto destroyAll = [](std::vector<StatePtr>& list) {
        for (auto& s : list) DestroyFrame(*s);
    };
    destroyAll(nextFrame_);
    destroyAll(conditions_);
    destroyAll(endOfFrame_);
    for (auto& entry : timed_) DestroyFrame(*entry.state);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto handle = routine.Release();
    if (!handle) return {};
    if (!owner.Owner().ActiveInHierarchy() || !owner.IsAlive()) {
        Log::Warning("A routine of " + ComponentTypeName(owner) + " was not started: " + owner.Owner().Path() +
                     " is not active");
        handle.destroy();
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->owner = &owner;
    state->scene = &scene_;
    state->logicalTime = scene_.Time();
    state->self = state;
    handle.promise().state = state.get();
    ComponentAccess::Routines(owner).push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Stop(const StatePtr& state) {
    if (state->cancelled) return;
    state->cancelled = true;
    if (state->owner) {
        auto& owned = ComponentAccess::Routines(*state->owner);
        std::erase(owned, state);
    }
    // A routine that stops itself ends at its next wait; the scheduler destroys it then.
    if (!state->running) DestroyFrame(*state);
}

void RoutineScheduler::StopAll(Component& owner) {
    auto owned = ComponentAccess::Routines(owner);
    for (auto& state : owned) Stop(state);
}

void RoutineScheduler::Suspend(RoutineState& state, WaitKind kind, double seconds, std::function<bool()> condition) {
    state.kind = kind;
    state.queuedFrame = scene_.FrameCount();
    state.sequence = nextSequence_++;
    if (state.cancelled) return;  // Resume destroys it when this step returns
    StatePtr shared = state.self.lock();
    if (!shared) return;
    switch (kind) {
        case WaitKind::Seconds:
            state.deadline = state.logicalTime + std::max(seconds, 0.0);
            timed_.push_back({state.deadline, state.sequence, shared});
            std::push_heap(timed_.begin(), timed_.end(), std::greater<Timed>());
            break;
        case WaitKind::NextFrame:
            nextFrame_.push_back(shared);
            break;
        case WaitKind::EndOfFrame:
            endOfFrame_.push_back(shared);
            break;
        case WaitKind::Condition:
            state.condition = std::move(condition);
            conditions_.push_back(shared);
            break;
    }
}

void RoutineScheduler::Resume(const StatePtr& state) {
    if (state->cancelled || !state->handle) return;
    state->running = true;
    state->handle.resume();
    state->running = false;
    if (state->cancelled) {
        DestroyFrame(*state);
    } else if (state->handle.done()) {
        Finish(state);
    }
}

void RoutineScheduler::Finish(const StatePtr& state) {
    if (auto error = state->handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Warning("A routine of " + ComponentTypeName(*state->owner) + " on " + state->owner->Owner().Path() +
                         " failed: " + e.what());
        } catch (...) {
            Log::Warning("A routine of " + ComponentTypeName(*state->owner) + " failed");
        }
    }
    DestroyFrame(*state);
    state->cancelled = true;
    std::erase(ComponentAccess::Routines(*state->owner), state);
}

void RoutineScheduler::ResumeInOrder(std::vector<StatePtr>& due) {
    std::sort(due.begin(), due.end(), [](const StatePtr& a, const StatePtr& b) { return a->sequence < b->sequence; });
    for (auto& state : due) Resume(state);
}

void RoutineScheduler::ResumeDue() {
    const long frame = scene_.FrameCount();
    const double now = scene_.Time();
    const double frameStart = now - scene_.DeltaTime();
    std::vector<StatePtr> due;

    auto waiting = std::move(nextFrame_);
    nextFrame_.clear();
    for (auto& state : waiting) {
        if (state->cancelled) continue;
        if (state->queuedFrame < frame) {
            state->logicalTime = now;
            due.push_back(state);
        } else {
            nextFrame_.push_back(state);
        }
    }

    std::vector<Timed> notYet;
    while (!timed_.empty() && timed_.front().deadline <= now + Scene::kTimeTolerance) {
        std::pop_heap(timed_.begin(), timed_.end(), std::greater<Timed>());
        Timed entry = std::move(timed_.back());
        timed_.pop_back();
        if (entry.state->cancelled) continue;
        if (entry.state->queuedFrame >= frame) {
            notYet.push_back(entry);
            continue;
        }
        // Counting the next wait from the deadline keeps repeated waits from drifting; the bound of
        // one frame keeps a routine that waits less than a frame from falling ever further behind.
        entry.state->logicalTime = std::max(entry.deadline, frameStart);
        due.push_back(entry.state);
    }
    for (auto& entry : notYet) {
        timed_.push_back(std::move(entry));
        std::push_heap(timed_.begin(), timed_.end(), std::greater<Timed>());
    }

    auto checking = std::move(conditions_);
    conditions_.clear();
    for (auto& state : checking) {
        if (state->cancelled) continue;
        bool ready = false;
        if (state->queuedFrame < frame) {
            scene_.Guard(state->owner, "A routine's condition", [&] { ready = state->condition(); });
        }
        if (ready) {
            state->logicalTime = now;
            state->condition = nullptr;
            due.push_back(state);
        } else {
            conditions_.push_back(state);
        }
    }

    ResumeInOrder(due);
}

void RoutineScheduler::ResumeEndOfFrame() {
    auto due = std::move(endOfFrame_);
    endOfFrame_.clear();
    std::erase_if(due, [](const StatePtr& s) { return s->cancelled; });
    for (auto& state : due) state->logicalTime = scene_.Time();
    ResumeInOrder(due);
}

int RoutineScheduler::WaitingCount() const {
    auto live = [](const std::vector<StatePtr>& list) {
        return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto& s) { return !s->cancelled; }));
    };
    const int timed = static_cast<int>(
        std::count_if(timed_.begin(), timed_.end(), [](const Timed& t) { return !t.state->cancelled; }));
    return live(nextFrame_) + live(conditions_) + live(endOfFrame_) + timed;
}

}  // namespace Engine
