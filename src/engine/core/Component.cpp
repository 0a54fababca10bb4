/*
 * Passes coroutine calls on to the routine scheduler of the owner's scene, so a component must be
 * attached to an object before it uses them.
 */
#include "platform/Component.h"

#include "engine/core/Scene.h"

namespace Engine {

Component::~Component() = default;

RoutineHandle Component::StartCoroutine(Routine routine) {
    return owner_->OwnerScene().Routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& routine) {
    // A handle without a state is ignored, so stopping an empty handle does nothing.
    if (detail::RoutineState* state = routine.State()) owner_->OwnerScene().Routines().Stop(*state);
}

void Component::StopAllCoroutines() { owner_->OwnerScene().Routines().StopAll(*this); }

bool RoutineHandle::IsRunning() const { return state_ && !state_->cancelled; }

}  // namespace Engine
