#pragma once
// One drifting cloud: the component on the root of the cloud template. It drifts along its own
// right-hand axis and removes itself once it is 60 units past the camera's right-hand limit, a line
// that moves right as the row of hangars grows. Far from the camera's view the cloud's object is
// left where it is while the cloud keeps its drifted position; near the view again the object
// takes that position, the very one (for a cloud at the top of the scene) that drifting in view
// would have given it.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace Tarnbolt {
class MoveCamera;
}

namespace Decoration::Tarnbolt {

class Cloud : public Engine::Component {
public:
    /// Units per second; set by the spawner for every copy.
    float speed = 0;

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Start() override;
    void Update() override;

    /// How far beyond the camera's right-hand limit a cloud drifts before it is removed.
    static constexpr float RemovalMargin = 60;

private:
    Engine::Ref<::Tarnbolt::MoveCamera> MoveCamera;
    /// Where the cloud has drifted to, world position; its object stands there while near the view.
    Engine::Vector3 drifted_;
};

}  // namespace Decoration::Tarnbolt
