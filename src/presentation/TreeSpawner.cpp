#include "presentation/TreeSpawner.h"

#include "platform/Camera.h"
#include "platform/ComponentTypes.h"
#include "platform/PerGame.h"
#include "platform/Scene.h"
#include "presentation/MoveCamera.h"
#include "presentation/RandomBetween.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace Decoration::Tarnbolt {

Engine::PerGame<Engine::Ref<TreeSpawner>> TreeSpawner::Instance;

void TreeSpawner::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("NumTree", NumTree);
    f.Field("TreeTemplate", TreeTemplate);
    f.Field("SpawnPosition", SpawnPosition);
    f.Field("SpawnArea", SpawnArea);
    f.Field("TreeRotate", TreeRotate);
}

void TreeSpawner::Awake() {
    Instance = this;
    Engine::WholeSceneAsked.Subscribe(this, &TreeSpawner::MakeAllWhole);
}

void TreeSpawner::Init() { MoveCamera = ::Tarnbolt::MoveCamera::instance; }

void TreeSpawner::AddArea() {
    SpawnTrees();
    // With SpawnArea.x at 20 and a centre at 0, trees stand from -10 to 10, and the next centre,
    // 20, covers 10 to 30 without gap or overlap.
    SpawnPosition = SpawnPosition + Engine::Vector3{SpawnArea.x, 0, 0};
}

void TreeSpawner::SpawnTrees() {
    for (int i = 0; i < NumTree; ++i) SpawnTree();
}

void TreeSpawner::SpawnTree() {
    // Drawn in this order: depth, height (lower half only), width, then the turn.
    float dz = RandomBetween(-SpawnArea.z / 2, SpawnArea.z / 2);
    float dy = RandomBetween(-SpawnArea.y / 2, 0);
    float dx = RandomBetween(-SpawnArea.x / 2, SpawnArea.x / 2);
    const Engine::Vector3 position = SpawnPosition + Engine::Vector3{dx, dy, dz};
    const float turn = RandomBetween(-TreeRotate.y, TreeRotate.y);
    const std::optional<NearRange> near = NearViewRange();
    if (!near || (SpawnPosition.x >= near->from && SpawnPosition.x <= near->to)) {
        Engine::GameObject& copy = Engine::Instantiate(TreeTemplate, position);
        copy.Rotate({0, turn, 0});
        return;
    }
    Engine::GameObject& bare = Engine::CreateObject(TreeTemplate->Name());
    bare.SetPosition(position);
    bare_.push_back({&bare, position, turn, SpawnPosition.x});
    ++bareCount_;
}

void TreeSpawner::Update() {
    if (bareCount_ == 0) return;
    const std::optional<NearRange> near = NearViewRange();
    if (!near) return;
    // The stretches near the view are one run of the list, which is in the order of x.
    auto tree = std::lower_bound(bare_.begin(), bare_.end(), near->from,
                                 [](const BareTree& t, float from) { return t.stretchX < from; });
    for (; tree != bare_.end() && tree->stretchX <= near->to; ++tree)
        if (tree->object) MakeWhole(*tree);
}

void TreeSpawner::MakeAllWhole() {
    for (BareTree& tree : bare_)
        if (tree.object) MakeWhole(tree);
}

void TreeSpawner::MakeWhole(BareTree& tree) {
    Engine::GameObject& object = *tree.object;
    tree.object.Reset();
    --bareCount_;
    // The operations of planting it whole, in their order, so that its transform is that one's.
    Engine::MakeWhole(object, TreeTemplate, tree.position);
    object.Rotate({0, tree.turn, 0});
}

std::optional<TreeSpawner::NearRange> TreeSpawner::NearViewRange() const {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return std::nullopt;
    // The camera looks along +z. Its view is widest at the far edge of the trees' depth; what is near
    // reaches a whole view's width to either side of the one seen, and a stretch's trees stand up to
    // half a stretch from its centre.
    const Engine::Vector3 eye = camera->Owner().Position();
    const float depth = std::max(0.0f, SpawnPosition.z + std::abs(SpawnArea.z) / 2 - eye.z);
    const float halfHeight = camera->Orthographic
                                 ? camera->OrthographicSize
                                 : depth * std::tan(camera->FieldOfView / 2 * std::numbers::pi_v<float> / 180);
    const float reach = 3 * halfHeight * camera->Aspect() + std::abs(SpawnArea.x);
    return NearRange{eye.x - reach, eye.x + reach};
}

ENGINE_COMPONENT(TreeSpawner);

}  // namespace Decoration::Tarnbolt
