#pragma once
// Plants trees in stretches side by side along the row of hangars, one stretch per hangar placed.
// The stretch position is not saved: every start begins again at the content's value and plants the
// same stretches anew with new random trees. Trees are never removed.
//
// A tree planted far from the main camera's view is a bare object holding its place in the scene,
// with its place and turn kept beside it; it is made whole (Engine::MakeWhole) once the view comes
// near, or when the whole scene is asked for. A whole tree is the very tree planting it whole would
// have made. A long row so keeps a few hundred bytes per tree far away instead of its four shapes.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/PerGame.h"
#include "platform/Template.h"

#include <optional>
#include <vector>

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
    /// Makes the bare trees near the view whole.
    void Update() override;

    void Init();
    /// Plants one stretch of NumTree trees and moves the stretch position right.
    void AddArea();
    /// Plants NumTree trees at the current stretch without moving it.
    void SpawnTrees();
    /// Makes every bare tree whole.
    void MakeAllWhole();
    /// Trees planted bare and not yet made whole.
    int BareTreeCount() const { return bareCount_; }

private:
    struct BareTree {
        Engine::Ref<Engine::GameObject> object;  // empty once made whole
        Engine::Vector3 position;
        float turn = 0;
        float stretchX = 0;  // the centre of its stretch: never smaller than an earlier tree's
    };

    /// The stretch centres, along x, whose trees may come into view by the next frame.
    struct NearRange {
        float from = 0;
        float to = 0;
    };

    void SpawnTree();
    void MakeWhole(BareTree& tree);
    /// Nothing without a main camera: a tree is then planted whole, and bare ones wait for one.
    std::optional<NearRange> NearViewRange() const;

    Engine::Ref<::Tarnbolt::MoveCamera> MoveCamera;
    std::vector<BareTree> bare_;
    int bareCount_ = 0;
};

}  // namespace Decoration::Tarnbolt
