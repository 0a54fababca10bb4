#pragma once
// The scene's Box2D world: fixed steps of 1/50 s with an accumulator, bodies kept in step with
// their scene objects, contacts delivered after the steps (Box2D's world is locked inside its
// callbacks, so nothing may change there).
//
// Moving bodies show a pose blended between the last two steps, by how far the accumulator is into
// the next one, so that a body moves in every frame although steps come at 50 a second and frames at
// 60. A body that moves on its own (dynamic, or kinematic with a velocity) keeps its world pose when
// an ancestor of its object moves; game code moving the object itself moves the body.

#include "platform/Object.h"
#include "platform/Physics.h"

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class b2World;
class b2Body;
class b2Fixture;

namespace Engine {

class Scene;
class GameObject;

class PhysicsWorld {
public:
    static constexpr float kFixedStep = 1.0f / 50.0f;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld();

    void Step(float deltaTime);
    /// Before drawing: puts bodies back where they are in the world if an ancestor moved during the
    /// frame's updates, and takes game code's moves of bodies' objects.
    void PoseForDrawing();
    void Clear();

    void Enable(Rigidbody2D& body);
    void Disable(Rigidbody2D& body);
    void Enable(Collider2D& collider);
    void Disable(Collider2D& collider);

    Vector2 Velocity(const Rigidbody2D& body) const;
    void SetVelocity(Rigidbody2D& body, Vector2 velocity);
    void AddImpulse(Rigidbody2D& body, Vector2 impulse);

    int BodyCount() const { return static_cast<int>(bodies_.size()); }

    /// Told by an object with a body when it or an ancestor first moves after the world last saw it.
    void ObjectMoved(GameObject& object) { moved_.push_back(&object); }

private:
    struct BodyEntry {
        Ref<GameObject> object;
        Ref<Rigidbody2D> rigidbody;  // empty for the static body of a collider without one
        b2Body* body = nullptr;
        // The object's pose as the world last set or saw it.
        Vector3 lastPosition;
        float lastAngle = 0;
        Quaternion lastRotation;  // the world rotation lastAngle was read from
        Vector3 lastLocalPosition;
        Quaternion lastLocalRotation;
        // The body's pose before the last step, for blending.
        Vector2 previousPosition;
        float previousAngle = 0;
        std::vector<Collider2D*> colliders;
        int movingSlot = -1;  // place in moving_; -1 for a static body
        bool poseOnlyNearView = false;  // the rigid body's poseOnlyNearView
        bool unposed = false;           // the object was left at an older pose than the body's
    };
    struct Contact {
        Ref<Collider2D> a, b;
        Ref<GameObject> bodyA, bodyB;  // the objects of the colliders' bodies
    };
    class Listener;

    void CreatePending();
    BodyEntry& BodyFor(Collider2D& collider);
    BodyEntry& CreateBody(GameObject& object, Rigidbody2D* rigidbody);
    void AttachFixture(BodyEntry& entry, Collider2D& collider);
    void DestroyBody(GameObject* key);
    /// Follows what happened to the bodies' objects since the world last posed them; the entries of
    /// moving bodies it changed go to `changed` when given. The caller poses those (PoseObject) before
    /// anything reads them: an object whose ancestor moved is put back only by that posing.
    void Reconcile(std::vector<BodyEntry*>* changed = nullptr);
    /// Sets the objects of moving bodies to their blended poses.
    void PoseObjects();
    void PoseObject(BodyEntry& entry, float blend);
    /// Poses the object of a body left unposed far from the view.
    void PoseIfUnposed(const Ref<GameObject>& bodyObject);
    float Blend() const;
    /// Takes the object's pose as the world now sees it; `angle`, when given, is its angle as just
    /// read (AngleOf), which saves reading it again.
    void Remember(BodyEntry& entry, std::optional<float> angle = std::nullopt);
    void Deliver();
    void Tell(const Ref<GameObject>& receiver, const Ref<GameObject>& other, bool trigger);

    Scene& scene_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    float accumulator_ = 0;
    std::unordered_map<GameObject*, std::unique_ptr<BodyEntry>> bodies_;
    // The entries of dynamic and kinematic bodies: the ones the steps move and the posing sets.
    std::vector<BodyEntry*> moving_;
    std::vector<BodyEntry*> reposed_;  // PoseForDrawing's batch, kept for its capacity
    // The objects of bodies that may have moved since the world last saw them: every change of a
    // body object's pose after Remember puts it here, so Reconcile looks at these alone. An object
    // removed meanwhile leaves its address, which finds no body or another object's (looked at for
    // nothing).
    std::vector<GameObject*> moved_;
    std::vector<GameObject*> reconciling_;  // Reconcile's batch, kept for its capacity
    std::vector<Ref<Rigidbody2D>> pendingBodies_;
    std::vector<Ref<Collider2D>> pendingColliders_;
    std::vector<Contact> contacts_;
    std::vector<Ref<Component>> tellComponents_;  // Tell's list of a receiver's components, kept for the next
};

}  // namespace Engine
