#pragma once
// Plants trees in stretches side by side along the row of hangars, one stretch per hangar placed.
// The stretch position is not saved: every start begins again at the content's value and plants the
// same stretches anew with new random trees. Trees are never removed.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/PerGame.h"
#include "platform/Template.h"

namespace Tarnbolt {
class MoveCamera;
}

namespace Decoration::Tarnbolt {

class TreeSpawner : public Engine::Component {
public:
    /// The single instance, set at creation; the hangar row reaches the spawner through it.
    static Engine::PerGame<Engine::Ref<TreeSpawner>> Instance;

    /// Trees per stretch.
    int NumTree = 0;
    Engine::TemplateRef TreeTemplate;
    /// Centre of the next stretch; moves right by SpawnArea.x after each one.
    Engine::Vector3 SpawnPosition{};
    /// Size of one stretch; trees stand only in the lower half of its height.
    Engine::Vector3 SpawnArea{};
    /// Its y is the largest random turn of a tree about the vertical axis, in degrees.
    Engine::Vector3 TreeRotate{};

    void DeclareFields(Engine::FieldVisitor& f) override;
    void Awake() override;

    void Init();
    /// Plants one stretch of NumTree trees and moves the stretch position right.
    void AddArea();
    /// Plants NumTree trees at the current stretch without moving it.
    void SpawnTrees();

private:
    void SpawnTree();

    Engine::Ref<::Tarnbolt::MoveCamera> MoveCamera;
};

}  // namespace Decoration::Tarnbolt
