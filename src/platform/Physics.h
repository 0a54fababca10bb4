#pragma once
// 2D physics: rigid bodies and colliders in the x-y plane of the scene.
//
// A collider without a rigid body on its object (or an ancestor) is static. Bodies follow their
// scene objects: moving a static or kinematic body's object moves the body; a dynamic body moves
// its object. Contacts are collected during the fixed physics steps and delivered after them as
// OnCollisionEnter2D / OnTriggerEnter2D to the components of both colliders' objects, naming the
// other collider's object, and, where a collider sits below its rigid body's object, to that object
// too, naming the other side's body object.
//
// Layers: every collider is on one physics layer and collides with a set of layers. Two colliders
// touch only when each one's layer is in the other's set. Layer 0 is "Default"; content names the
// others (docs/content.md).

#include "platform/Component.h"
#include "platform/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

namespace detail {
struct PhysicsAccess;
}

namespace PhysicsLayers {
/// At most this many layers, "Default" included.
inline constexpr int kMaxLayers = 16;
/// The index of a layer by its name, or -1 when no layer has that name.
int IndexOf(std::string_view name);
/// The layers' names by index; "Default" first.
const std::vector<std::string>& Names();
}  // namespace PhysicsLayers

class Rigidbody2D final : public Component {
public:
    /// A kinematic body is moved by its velocity only; gravity and contacts do not push it.
    bool isKinematic = false;
    float gravityScale = 1;
    float mass = 1;
    bool fixedRotation = false;
    /// Continuous collision: a fast body is swept between steps so that it cannot pass through a
    /// thin collider. It costs time; only fast, small bodies (bullets) need it.
    bool bullet = false;
    /// A moving body whose object takes the body's pose only near the main view
    /// (Camera::NearMainViewOfFrame) and when a contact of the body is delivered: for bodies whose
    /// object's place far off screen nothing reads (bullets). The body itself moves all the same.
    bool poseOnlyNearView = false;

    void DeclareFields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    /// An instant change of momentum (mass × velocity), as a shot gives a bullet.
    void AddImpulse(Vector2 impulse);

private:
    friend struct detail::PhysicsAccess;
    void* body_ = nullptr;  // the engine's body while enabled
    Vector2 velocity_{};    // held until the body exists
    Vector2 pendingImpulse_{};
};

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vector2 offset{};
    /// The collider's physics layer, by name.
    std::string Layer = "Default";
    /// The layers it collides with, by name; empty means every layer.
    std::vector<std::string> CollidesWith;

    void DeclareFields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct detail::PhysicsAccess;
    void* fixture_ = nullptr;
};

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};
    void DeclareFields(FieldVisitor& f) override;
};

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;
    void DeclareFields(FieldVisitor& f) override;
};

}  // namespace Engine
