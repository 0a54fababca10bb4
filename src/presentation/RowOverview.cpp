#include "presentation/RowOverview.h"

#include "platform/ComponentTypes.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"

#include <algorithm>

namespace Tarnbolt {

namespace {

// Below this pull the glide back is over.
constexpr float kPullGone = 0.01f;
// The main camera counts as at its far limit within this distance, world units.
constexpr float kAtLimit = 1e-3f;

}  // namespace

void RowOverview::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("moveCamera", moveCamera);
    f.Field("overviewCamera", overviewCamera);
    f.Field("PullPerPixel", PullPerPixel);
    if (PullPerPixel < 0) f.Refuse("PullPerPixel", "must not be negative");
    f.Field("MostPull", MostPull);
    if (MostPull < 0) f.Refuse("MostPull", "must not be negative");
    f.Field("SnapRate", SnapRate);
    if (SnapRate <= 0) f.Refuse("SnapRate", "must be above 0");
}

void RowOverview::Update() {
    if (!moveCamera || !moveCamera->cam || !overviewCamera) return;
    if (!MoveCamera::IsActiveCamera()) {
        pull_ = 0;
    } else if (Engine::Input::TouchCount() >= 2) {
        FollowPinch();
    } else if (pull_ > 0) {
        pull_ -= pull_ * Engine::Mathf::Clamp01(Engine::Time::DeltaTime() * SnapRate);
        if (pull_ < kPullGone) pull_ = 0;
    }
    Show();
}

void RowOverview::FollowPinch() {
    // Measured as MoveCamera measures a pinch: in frames in which touch 0 moved.
    if (Engine::Input::TouchCount() != 2) return;
    const Engine::Touch first = Engine::Input::GetTouch(0);
    if (first.Phase != Engine::TouchPhase::Moved) return;
    const Engine::Touch second = Engine::Input::GetTouch(1);
    const float previous =
        ((first.Position - first.DeltaPosition) - (second.Position - second.DeltaPosition)).Magnitude();
    const float current = (first.Position - second.Position).Magnitude();
    const float opening = current - previous;
    const float z = moveCamera->cam->Owner().Position().z;
    const bool atFarLimit = z <= moveCamera->NegativeLimitPosition.z + kAtLimit;
    // Closing fingers at the far limit, which MoveCamera's box holds still, pull the overview out;
    // opening ones take it back in first.
    if (pull_ > 0 || (atFarLimit && opening < 0)) pull_ = std::clamp(pull_ - opening * PullPerPixel, 0.0f, MostPull);
}

void RowOverview::Show() {
    Engine::Camera& main = *moveCamera->cam;
    Engine::GameObject& overviewObject = overviewCamera->Owner();
    const bool out = pull_ > 0;
    if (out) {
        const Engine::Vector3 p = main.Owner().Position();
        overviewObject.SetPosition({p.x, p.y, p.z - pull_});
        overviewObject.SetRotation(main.Owner().Rotation());
        overviewCamera->Orthographic = main.Orthographic;
        overviewCamera->FieldOfView = main.FieldOfView;
        overviewCamera->OrthographicSize = main.OrthographicSize;
        overviewCamera->NearClipPlane = main.NearClipPlane;
        overviewCamera->FarClipPlane = main.FarClipPlane + pull_;
    }
    // The shown camera is the first shown one: the main camera is hidden while the overview is out.
    if (overviewObject.ActiveSelf() != out) overviewObject.SetActive(out);
    if (main.Owner().ActiveSelf() == out) main.Owner().SetActive(!out);
}

ENGINE_COMPONENT(RowOverview);

}  // namespace Tarnbolt
