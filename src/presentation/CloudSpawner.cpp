/*
 * Init places the first batch through Spawn, then leaves the rest to the SpawnTimer coroutine,
 * which waits and calls Spawn in a loop without an exit. Each call of Init starts another such
 * loop, so it belongs once per scene.
 */
#include "presentation/CloudSpawner.h"

#include "platform/ComponentTypes.h"
#include "platform/Scene.h"
#include "presentation/Cloud.h"
#include "presentation/MoveCamera.h"
#include "presentation/RandomBetween.h"

namespace Decoration::Tarnbolt {

void CloudSpawner::DeclareFields(Engine::FieldVisitor& f) {
    f.Field("CloudTemplate", CloudTemplate);
    f.Field("SpawnPosition", SpawnPosition);
    f.Field("SpawnArea", SpawnArea);
    f.Field("SpawnDelay", SpawnDelay);
    f.Field("SpeedCloud", SpeedCloud);
}

void CloudSpawner::Init() {
    MoveCamera = ::Tarnbolt::MoveCamera::instance;
    for (int i = 0; i < FirstClouds; ++i) Spawn();
    StartCoroutine(SpawnTimer());
}

void CloudSpawner::Spawn() {
    // Drawn in this order: depth, height, then the speed.
    float dz = RandomBetween(-SpawnArea.z / 2, SpawnArea.z / 2);
    // Half the size goes to either side of the centre: a height of 20 around y 50 gives 40 to 60.
    float dy = RandomBetween(-SpawnArea.y / 2, SpawnArea.y / 2);
    Engine::GameObject& copy =
        Engine::Instantiate(CloudTemplate, {SpawnPosition.x, SpawnPosition.y + dy, SpawnPosition.z + dz});
    float speed = RandomBetween(SlowestSpeed, SpeedCloud);
    // Written to the copy's own Cloud, so each cloud keeps the speed drawn for it.
    if (auto* cloud = copy.GetComponent<Cloud>()) cloud->speed = speed;
}

Engine::Routine CloudSpawner::SpawnTimer() {
    for (;;) {
        co_await Engine::WaitSeconds(RandomBetween(ShortestDelay, SpawnDelay));
        Spawn();
    }
}

ENGINE_COMPONENT(CloudSpawner);

}  // namespace Decoration::Tarnbolt
