// The physics cost of a frame with many bullets in flight: one fixed step of the scene's world, with
// the contacts delivered. Bullets are circles of radius 0.1 flying at 9 units a second; a bullet that
// reaches a target or leaves the field starts over, so the count in flight stays the same.
//   Apart:  a grid of lanes, one unit between neighbours; no bullet touches another.
//   Stream: every bullet fired from one point within ±5 degrees at one target 10 units away, strung
//           out along the way, so neighbours overlap.
// The second argument: 0 puts every collider on the Default layer, where bullets touch each other;
// 1 puts the bullets on a layer that collides only with the target's. Bullets are swept (`bullet`) in both.
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace Engine;

constexpr float kSpeed = 9;

struct Shot : Component {
    bool struckTarget = false;
    void OnCollisionEnter2D(GameObject& other) override {
        if (other.Name() == "target") struckTarget = true;
    }
};

struct Flight {
    Vector3 start;
    Vector2 velocity;
    float range;
    Shot* shot;
    Rigidbody2D* body;
};

Flight MakeBullet(Vector3 start, float degrees, float travelled, float range, bool layered) {
    GameObject& bullet = CreateObject("bullet");
    Vector2 velocity{kSpeed * std::cos(degrees * Mathf::Deg2Rad), kSpeed * std::sin(degrees * Mathf::Deg2Rad)};
    bullet.SetPosition(start + Vector3(velocity.x, velocity.y, 0) * (travelled / kSpeed));
    auto& body = bullet.AddComponent<Rigidbody2D>();
    body.gravityScale = 0;
    body.SetVelocity(velocity);
    body.bullet = true;
    auto& collider = bullet.AddComponent<CircleCollider2D>();
    collider.radius = 0.1f;
    if (layered) {
        collider.Layer = "Bullet";
        collider.CollidesWith = {"Target"};
    }
    return {start, velocity, range, &bullet.AddComponent<Shot>(), &body};
}

void MakeTarget(Vector3 at, Vector2 size, bool layered) {
    GameObject& target = CreateObject("target");
    target.SetPosition(at);
    auto& collider = target.AddComponent<BoxCollider2D>();
    collider.size = size;
    if (layered) collider.Layer = "Target";
}

/// A bullet that struck the target or flew past its range goes back to its start.
void Recycle(std::vector<Flight>& flights) {
    for (Flight& f : flights) {
        GameObject& object = f.shot->Owner();
        Vector3 away = object.Position() - f.start;
        if (!f.shot->struckTarget && away.x * away.x + away.y * away.y < f.range * f.range) continue;
        f.shot->struckTarget = false;
        object.SetPosition(f.start);
        f.body->SetVelocity(f.velocity);
    }
}

void RunSteps(benchmark::State& state, Scene& scene, std::vector<Flight>& flights) {
    PhysicsWorld& world = scene.Physics();
    for (int i = 0; i < 50; ++i) {  // a second of flight first, so the figures are of a running stream
        world.Step(PhysicsWorld::kFixedStep);
        Recycle(flights);
    }
    for (auto _ : state) {
        world.Step(PhysicsWorld::kFixedStep);
        state.PauseTiming();
        Recycle(flights);
        state.ResumeTiming();
    }
    state.counters["bullets"] = static_cast<double>(flights.size());
    state.counters["bodies"] = world.BodyCount();
}

void BulletsApart(benchmark::State& state) {
    PhysicsLayers::Define({"Bullet", "Target"});
    Scene scene;
    const int count = static_cast<int>(state.range(0));
    const bool layered = state.range(1) != 0;
    constexpr int kColumns = 10;
    std::vector<Flight> flights;
    for (int i = 0; i < count; ++i) {
        Vector3 lane{0, static_cast<float>(i / kColumns), 0};
        flights.push_back(MakeBullet(lane, 0, static_cast<float>(i % kColumns), 10.5f, layered));
    }
    const float rows = std::ceil(static_cast<float>(count) / kColumns);
    MakeTarget({11, rows / 2, 0}, {1, rows + 1}, layered);
    RunSteps(state, scene, flights);
}
BENCHMARK(BulletsApart)
    ->ArgsProduct({{500, 1000}, {0, 1}})
    ->ArgNames({"bullets", "layers"})
    ->Unit(benchmark::kMicrosecond);

void BulletsInAStream(benchmark::State& state) {
    PhysicsLayers::Define({"Bullet", "Target"});
    Scene scene;
    const int count = static_cast<int>(state.range(0));
    const bool layered = state.range(1) != 0;
    std::mt19937 random(14);
    std::uniform_real_distribution<float> spread(-5, 5), along(0, 9.5f);
    std::vector<Flight> flights;
    for (int i = 0; i < count; ++i)
        flights.push_back(MakeBullet({0, 0, 0}, spread(random), along(random), 12, layered));
    MakeTarget({10.5f, 0, 0}, {1, 4}, layered);
    RunSteps(state, scene, flights);
}
BENCHMARK(BulletsInAStream)
    ->ArgsProduct({{500, 1000}, {0, 1}})
    ->ArgNames({"bullets", "layers"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
