#include "platform/Component.h"

#include "engine/core/Scene.h"

namespace Engine {

Component::~Component() = default;

RoutineHandle Component::StartCoroutine(Routine routine) {
    return owner_->OwnerScene().Routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& routine) {
    if (auto state = routine.State().lock()) owner_->OwnerScene().Routines().Stop(state);
}

void Component::StopAllCoroutines() { owner_->OwnerScene().Routines().StopAll(*this); }

bool RoutineHandle::IsRunning() const {
    auto state = state_.lock();
    return state && !state->cancelled;
}

}  // namespace Engine
