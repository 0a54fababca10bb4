/*
 * Tracks how far a panel has opened or closed and which panels are still in motion. Enabling or
 * disabling a panel stamps the time and enters it in a shared list; openness is then computed from
 * the elapsed time, with no per-frame update. The list is pruned whenever it is queried.
 */
#include "platform/ui/PanelTransition.h"

#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/Time.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

/// Panels shown or hidden lately; removed ones and those whose motion is over are dropped as found.
std::vector<Ref<PanelTransition>>& Moving() {
    static std::vector<Ref<PanelTransition>> panels;
    return panels;
}

/// Fast at first, settling at the end.
float EaseOut(float t) {
    // Half way through, t = 0.5 leaves a cube of 0.125 and gives 0.875; 0 and 1 map to themselves.
    const float rest = 1 - t;
    return 1 - rest * rest * rest;
}

}  // namespace

ENGINE_COMPONENT(PanelTransition);

void PanelTransition::DeclareFields(FieldVisitor& f) {
    f.Field("Duration", Duration);
    f.Field("StartScale", StartScale);
    f.Field("Zoomed", Zoomed);
    if (Duration < 0) f.Refuse("Duration", "must not be negative");
    if (StartScale < 0) f.Refuse("StartScale", "must not be negative");
}

void PanelTransition::OnEnable() {
    shown_ = true;
    closing_ = false;
    changedAt_ = Time::TimeSinceStart();
    shownFrame_ = Time::FrameCount();
    Moving().emplace_back(this);
}

void PanelTransition::OnDisable() {
    shown_ = false;
    changedAt_ = Time::TimeSinceStart();
    // A panel hidden in the same frame it was enabled gets no closing motion, so its openness
    // drops straight to 0.
    closing_ = shownFrame_ > 0 && Time::FrameCount() > shownFrame_;
    if (closing_) Moving().emplace_back(this);
}

float PanelTransition::Openness(double now) const {
    // A duration of 0 counts as finished, which also avoids dividing by zero.
    const float t = Duration > 0 ? static_cast<float>(std::clamp((now - changedAt_) / Duration, 0.0, 1.0)) : 1.0f;
    if (shown_) return EaseOut(t);
    return closing_ ? 1 - EaseOut(t) : 0;
}

bool PanelTransition::IsClosing(double now) const { return !shown_ && closing_ && now - changedAt_ < Duration; }

bool PanelTransition::IsMoving(double now) const {
    return (shown_ && now - changedAt_ < Duration) || IsClosing(now);
}

bool PanelTransition::AnyClosing(double now) {
    // AnyMoving must run first: it drops the emptied Refs that the lambda would otherwise
    // dereference.
    return AnyMoving(now) &&
           std::any_of(Moving().begin(), Moving().end(), [&](const auto& panel) { return panel->IsClosing(now); });
}

bool PanelTransition::AnyMoving(double now) {
    auto& moving = Moving();
    std::erase_if(moving, [&](const Ref<PanelTransition>& panel) { return !panel || !panel->IsMoving(now); });
    return !moving.empty();
}

}  // namespace Engine
