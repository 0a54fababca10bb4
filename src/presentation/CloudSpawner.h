#pragma once
// Places drifting clouds: five at once when the loading sequence starts the scenery, then one more
// after every random pause, for as long as the game runs. Every cloud starts on the vertical line
// x = SpawnPosition.x, spread over the box's height and depth.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Template.h"

namespace Tarnbolt {
class MoveCamera;
}

namespace Decoration::Tarnbolt {

class CloudSpawner : public Engine::Component {
public:
    /// Has a Cloud on its root.
    Engine::TemplateRef CloudTemplate;
    /// Centre of the spawn box.
    Engine::Vector3 SpawnPosition{};
    /// Size of the spawn box; only its y and z spread the clouds.
    Engine::Vector3 SpawnArea{};
    /// Upper bound of the pause between two clouds, in seconds; the lower bound is 3.
    float SpawnDelay = 0;
    /// Upper bound of a cloud's speed, in units per second; the lower bound is 1.
    float SpeedCloud = 0;

    void DeclareFields(Engine::FieldVisitor& f) override;

    /// Places the first clouds and starts the endless spawning routine.
    void Init();

    static constexpr int FirstClouds = 5;
    static constexpr float ShortestDelay = 3;
    static constexpr float SlowestSpeed = 1;

private:
    void Spawn();
    Engine::Routine SpawnTimer();

    Engine::Ref<::Tarnbolt::MoveCamera> MoveCamera;
};

}  // namespace Decoration::Tarnbolt
