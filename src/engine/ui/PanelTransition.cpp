#include "platform/ui/PanelTransition.h"

#include "platform/ComponentTypes.h"
#include "platform/Fields.h"
#include "platform/Time.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

/// Panels hidden lately; removed ones and those whose closing is over are dropped as found.
std::vector<Ref<PanelTransition>>& Hidden() {
    static std::vector<Ref<PanelTransition>> panels;
    return panels;
}

/// Fast at first, settling at the end.
float EaseOut(float t) {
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
}

void PanelTransition::OnDisable() {
    shown_ = false;
    changedAt_ = Time::TimeSinceStart();
    closing_ = shownFrame_ > 0 && Time::FrameCount() > shownFrame_;
    if (closing_) Hidden().emplace_back(this);
}

float PanelTransition::Openness(double now) const {
    const float t = Duration > 0 ? static_cast<float>(std::clamp((now - changedAt_) / Duration, 0.0, 1.0)) : 1.0f;
    if (shown_) return EaseOut(t);
    return closing_ ? 1 - EaseOut(t) : 0;
}

bool PanelTransition::IsClosing(double now) const { return !shown_ && closing_ && now - changedAt_ < Duration; }

bool PanelTransition::AnyClosing(double now) {
    auto& hidden = Hidden();
    std::erase_if(hidden, [&](const Ref<PanelTransition>& panel) { return !panel || !panel->IsClosing(now); });
    return !hidden.empty();
}

}  // namespace Engine
