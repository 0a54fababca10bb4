#pragma once
// A look over the whole row past the zoom limit: once the view stands at MoveCamera's far limit, fingers
// that keep pinching closed pull an overview camera further back, showing many hangars at once; when
// the fingers lift, it glides back into the player's view and hands over to it.
//
// It acts only where MoveCamera's rules do nothing (a pinch that the limit box cancels) and never
// moves MoveCamera's camera: while the overview is out, its own camera is the one shown (the main
// camera's object is hidden) and stands where the main camera stands, pulled back along z. Drags and
// pinches inside the limits are MoveCamera's alone. While camera control is off (loading, a panel open)
// there is no overview.

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "presentation/MoveCamera.h"

namespace Tarnbolt {

class RowOverview : public Engine::Component {
public:
    /// The view's control, whose camera and limits the overview starts from.
    Engine::Ref<MoveCamera> moveCamera;
    /// The camera shown while the overview is out; its object starts hidden.
    Engine::Ref<Engine::Camera> overviewCamera;
    /// World units the overview pulls back per pixel the fingers close past the limit.
    float PullPerPixel = 0.15f;
    /// The farthest the overview reaches behind the far limit, world units.
    float MostPull = 45;
    /// Rate per second at which the overview glides back once the fingers are lifted.
    float SnapRate = 8;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Update() override;

    /// How far behind the main camera the overview stands now; 0 when it is not out.
    float Pull() const { return pull_; }

private:
    void FollowPinch();
    void Show();

    float pull_ = 0;
};

}  // namespace Tarnbolt
