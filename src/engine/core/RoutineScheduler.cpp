#include "engine/core/RoutineScheduler.h"

#include "engine/core/Access.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Scene.h"
#include "platform/Log.h"

#include <algorithm>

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

bool BySequence(const RoutineState* a, const RoutineState* b) { return a->sequence < b->sequence; }
}  // namespace

void detail::Suspend(RoutineState* state, WaitKind kind, double seconds) {
    state->scene->Routines().Suspend(*state, kind, seconds);
}

void detail::SuspendUntil(RoutineState* state, std::function<bool()>&& condition) {
    state->scene->Routines().SuspendUntil(*state, std::move(condition));
}

void detail::Hold(RoutineState* state) { ++state->holds; }

void detail::Release(RoutineState* state) {
    if (--state->holds == 0) delete state;
}

RoutineScheduler::~RoutineScheduler() {
    // Every routine that has not ended is in one of these; the ended ones are retired already.
    auto end = [](RoutineState& state) {
        DestroyFrame(state);
        state.cancelled = true;
        detail::Release(&state);
    };
    for (List* list : {&nextFrame_, &conditions_, &endOfFrame_})
        for (RoutineState* state : *list) end(*state);
    timed_.ForEach(end);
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
    auto* state = new RoutineState();
    state->handle = handle;
    state->owner = &owner;
    state->scene = &scene_;
    state->logicalTime = scene_.Time();
    handle.promise().state = state;
    ComponentAccess::Routines(owner).push_back(state);
    RoutineHandle named(state);  // keeps the state while the first step runs, which may end the routine
    Resume(*state);
    return named;
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.cancelled) return;
    state.cancelled = true;
    if (state.owner) std::erase(ComponentAccess::Routines(*state.owner), &state);
    // A routine that stops itself ends at its next wait; Resume destroys it then.
    if (state.running) return;
    DestroyFrame(state);
    timed_.Remove(state);
    RetireIfEnded(state);
}

void RoutineScheduler::StopAll(Component& owner) {
    auto& owned = ComponentAccess::Routines(owner);
    while (!owned.empty()) Stop(*owned.front());
}

void RoutineScheduler::Suspend(RoutineState& state, WaitKind kind, double seconds) {
    state.kind = kind;
    state.queuedFrame = scene_.FrameCount();
    state.sequence = nextSequence_++;
    if (state.cancelled) return;  // Resume destroys it when this step returns
    switch (kind) {
        case WaitKind::Seconds:
            state.deadline = state.logicalTime + std::max(seconds, 0.0);
            timed_.Add(state, state.deadline);
            break;
        case WaitKind::NextFrame:
            Queue(nextFrame_, state);
            break;
        case WaitKind::EndOfFrame:
            Queue(endOfFrame_, state);
            break;
        case WaitKind::Condition:
            break;  // SuspendUntil
    }
}

void RoutineScheduler::SuspendUntil(RoutineState& state, std::function<bool()>&& condition) {
    state.kind = WaitKind::Condition;
    state.queuedFrame = scene_.FrameCount();
    state.sequence = nextSequence_++;
    if (state.cancelled) return;
    state.condition = std::move(condition);
    Queue(conditions_, state);
}

void RoutineScheduler::Queue(List& list, RoutineState& state) {
    state.listed = true;
    list.push_back(&state);
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (!state.cancelled && state.handle) {
        state.running = true;
        state.handle.resume();
        state.running = false;
        if (state.cancelled) {
            DestroyFrame(state);
        } else if (state.handle.done()) {
            Finish(state);
        }
    }
    RetireIfEnded(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (auto error = state.handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Warning("A routine of " + ComponentTypeName(*state.owner) + " on " + state.owner->Owner().Path() +
                         " failed: " + e.what());
        } catch (...) {
            Log::Warning("A routine of " + ComponentTypeName(*state.owner) + " failed");
        }
    }
    DestroyFrame(state);
    state.cancelled = true;
    std::erase(ComponentAccess::Routines(*state.owner), &state);
}

void RoutineScheduler::RetireIfEnded(RoutineState& state) {
    if (state.cancelled && !state.running && !state.listed && state.timedSlot < 0) detail::Release(&state);
}

void RoutineScheduler::ResumeDue() {
    const long frame = scene_.FrameCount();
    const double now = scene_.Time();
    CollectNextFrame(frame, now);
    CollectTimed(frame, now - scene_.DeltaTime(), now);
    CollectConditions(frame, now);
    ResumeBatches();
}

void RoutineScheduler::CollectNextFrame(long frame, double now) {
    // In order of suspension, so the waits queued in this frame (not due yet) are the list's tail.
    std::size_t due = 0;
    while (due < nextFrame_.size() && nextFrame_[due]->queuedFrame < frame) {
        nextFrame_[due]->logicalTime = now;
        dueFrames_.push_back(nextFrame_[due]);
        ++due;
    }
    nextFrame_.erase(nextFrame_.begin(), nextFrame_.begin() + static_cast<std::ptrdiff_t>(due));
}

void RoutineScheduler::CollectTimed(long frame, double frameStart, double now) {
    while (!timed_.Empty() && timed_.SoonestDeadline() <= now + Scene::kTimeTolerance) {
        RoutineState& state = timed_.TakeSoonest();
        if (state.queuedFrame >= frame) {
            notYet_.push_back(&state);
            continue;
        }
        // Counting the next wait from the deadline keeps repeated waits from drifting; the bound of
        // one frame keeps a routine that waits less than a frame from falling ever further behind.
        state.logicalTime = std::max(state.deadline, frameStart);
        state.listed = true;
        dueTimed_.push_back(&state);
    }
    for (RoutineState* state : notYet_) timed_.Add(*state, state->deadline);
    notYet_.clear();
    // Taken by deadline: only waits of different lengths due in the same frame can be out of order.
    if (!std::is_sorted(dueTimed_.begin(), dueTimed_.end(), BySequence))
        std::sort(dueTimed_.begin(), dueTimed_.end(), BySequence);
}

void RoutineScheduler::CollectConditions(long frame, double now) {
    // A condition may start a routine that waits for one too: it is appended past `count`.
    const std::size_t count = conditions_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* state = conditions_[i];
        bool ready = state->cancelled;  // a stopped routine leaves through the batch, which retires it
        if (!ready && state->queuedFrame < frame)
            scene_.Guard(state->owner, "A routine's condition", [&] { ready = state->condition(); });
        if (ready) {
            state->logicalTime = now;
            state->condition = nullptr;
            dueConditions_.push_back(state);
        } else {
            conditions_[kept++] = state;
        }
    }
    conditions_.erase(conditions_.begin() + static_cast<std::ptrdiff_t>(kept),
                      conditions_.begin() + static_cast<std::ptrdiff_t>(count));
}

void RoutineScheduler::ResumeBatches() {
    // Each batch is in order of suspension; resuming them merged keeps that order across the three.
    std::size_t frames = 0, timed = 0, conditions = 0;
    for (;;) {
        RoutineState* next = nullptr;
        std::size_t* taken = nullptr;
        auto consider = [&](const List& batch, std::size_t& at) {
            if (at < batch.size() && (!next || batch[at]->sequence < next->sequence)) {
                next = batch[at];
                taken = &at;
            }
        };
        consider(dueFrames_, frames);
        consider(dueTimed_, timed);
        consider(dueConditions_, conditions);
        if (!next) break;
        ++*taken;
        next->listed = false;
        Resume(*next);
    }
    dueFrames_.clear();
    dueTimed_.clear();
    dueConditions_.clear();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Waits for the end of the frame begun now are for the next frame's end.
    dueEndOfFrame_.swap(endOfFrame_);
    for (RoutineState* state : dueEndOfFrame_) state->logicalTime = scene_.Time();
    for (RoutineState* state : dueEndOfFrame_) {
        state->listed = false;
        Resume(*state);
    }
    dueEndOfFrame_.clear();
}

int RoutineScheduler::WaitingCount() const {
    auto live = [](const List& list) {
        return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto* s) { return !s->cancelled; }));
    };
    return live(nextFrame_) + live(conditions_) + live(endOfFrame_) + timed_.Count();
}

}  // namespace Engine
