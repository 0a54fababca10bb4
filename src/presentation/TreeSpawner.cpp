#include "presentation/TreeSpawner.h"

#include "platform/ComponentTypes.h"
#include "platform/PerGame.h"
#include "platform/Scene.h"
#include "presentation/MoveCamera.h"
#include "presentation/RandomBetween.h"

namespace Decoration::Tarnbolt {

Engine::PerGame<Engine::Ref<TreeSpawner>> TreeSpawner::Instance;

void TreeSpawner::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("NumTree", NumTree);
    f.Field("TreeTemplate", TreeTemplate);
    f.Field("SpawnPosition", SpawnPosition);
    f.Field("SpawnArea", SpawnArea);
    f.Field("TreeRotate", TreeRotate);
}

void TreeSpawner::Awake() { Instance = this; }

void TreeSpawner::Init() { MoveCamera = ::Tarnbolt::MoveCamera::instance; }

void TreeSpawner::AddArea() {
    SpawnTrees();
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
    Engine::GameObject& copy = Engine::Instantiate(TreeTemplate, SpawnPosition + Engine::Vector3{dx, dy, dz});
    copy.Rotate({0, RandomBetween(-TreeRotate.y, TreeRotate.y), 0});
}

ENGINE_COMPONENT(TreeSpawner);

}  // namespace Decoration::Tarnbolt
