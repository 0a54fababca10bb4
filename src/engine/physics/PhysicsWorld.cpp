/*
 * Keeps a Box2D world in step with the scene's objects. Enabled components are queued and get
 * their bodies and fixtures at the start of the next Step, which then takes over moves made by
 * game code, runs fixed steps, poses the objects between the last two steps and delivers the
 * contacts. bodies_ owns one entry per object with a body, while moving_ points at the entries
 * that are not static. Components hold plain handles to their body or fixture, so whatever
 * destroys one must also clear the handle.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Access.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsLayers.h"
#include "platform/Camera.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Engine {

// Reaches the private physics state of the components. Body and fixture are untyped pointers, cast
// back to the Box2D types here; null means that none has been made yet or that it is gone.
struct detail::PhysicsAccess {
    static void*& Body(Rigidbody2D& r) { return r.body_; }
    static Vector2& HeldVelocity(Rigidbody2D& r) { return r.velocity_; }
    static Vector2& HeldImpulse(Rigidbody2D& r) { return r.pendingImpulse_; }
    static void*& Fixture(Collider2D& c) { return c.fixture_; }
};
using detail::PhysicsAccess;

namespace {
b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
// Objects keep degrees and Box2D radians: 90 becomes about 1.5708.
float AngleOf(const GameObject& object) { return object.Rotation().EulerZ() * Mathf::Deg2Rad; }
// Relies on AttachFixture having stored the collider in the fixture's user data, as BodyObjectOf
// relies on CreateBody for the object.
Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }
GameObject* BodyObjectOf(b2Fixture* fixture) {
    return reinterpret_cast<GameObject*>(fixture->GetBody()->GetUserData().pointer);
}
}  // namespace

class PhysicsWorld::Listener final : public b2ContactListener {
public:
    explicit Listener(std::vector<Contact>& contacts) : contacts_(contacts) {}
    // Runs inside the Box2D step, where the world is locked and bodies can be neither made nor
    // destroyed. So the contact is only noted, and Deliver calls the handlers after the step. The
    // body objects are noted now because the fixtures may be gone by then.
    void BeginContact(b2Contact* contact) override {
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        contacts_.push_back({Ref<Collider2D>(ColliderOf(a)), Ref<Collider2D>(ColliderOf(b)),
                             Ref<GameObject>(BodyObjectOf(a)), Ref<GameObject>(BodyObjectOf(b))});
    }

private:
    std::vector<Contact>& contacts_;
};

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      listener_(std::make_unique<Listener>(contacts_)) {
    // Box2D keeps the bare pointer, so the listener must live as long as the world uses it.
    world_->SetContactListener(listener_.get());
}

PhysicsWorld::~PhysicsWorld() { Clear(); }

void PhysicsWorld::Clear() {
    for (auto& [key, entry] : bodies_) {
        if (GameObject* object = entry->object.Get()) {
            detail::GameObjectAccess::HasBody(*object) = false;
            detail::GameObjectAccess::BodyMoved(*object) = false;
        }
        // The handles are cleared before the body goes, because destroying it frees its fixtures
        // too and they would point at freed memory.
        for (Collider2D* collider : entry->colliders) PhysicsAccess::Fixture(*collider) = nullptr;
        if (Rigidbody2D* rigidbody = entry->rigidbody.Get()) PhysicsAccess::Body(*rigidbody) = nullptr;
        world_->DestroyBody(entry->body);
    }
    bodies_.clear();
    // These point at entries that the line above has just freed.
    moving_.clear();
    moved_.clear();
    pendingBodies_.clear();
    pendingColliders_.clear();
    contacts_.clear();
}

// Only queued, so the body gets the pose and the field values that the object has when
// CreatePending runs.
void PhysicsWorld::Enable(Rigidbody2D& body) { pendingBodies_.emplace_back(body); }
void PhysicsWorld::Enable(Collider2D& collider) { pendingColliders_.emplace_back(collider); }

void PhysicsWorld::Disable(Rigidbody2D& body) {
    // A body that is still queued has nothing to undo; CreatePending passes over it if its object
    // is inactive by then.
    if (!PhysicsAccess::Body(body)) return;
    PhysicsAccess::Body(body) = nullptr;
    GameObject* key = &body.Owner();
    auto it = bodies_.find(key);
    if (it == bodies_.end()) return;
    // Colliders that stay enabled fall back to a static body of their own at the next step.
    for (Collider2D* collider : it->second->colliders)
        if (collider->IsAlive() && collider->Owner().ActiveInHierarchy()) pendingColliders_.emplace_back(*collider);
    // After the loop, because this frees the entry whose collider list was just read.
    DestroyBody(key);
}

void PhysicsWorld::Disable(Collider2D& collider) {
    auto* fixture = static_cast<b2Fixture*>(PhysicsAccess::Fixture(collider));
    if (!fixture) return;
    PhysicsAccess::Fixture(collider) = nullptr;
    b2Body* body = fixture->GetBody();
    // Every body carries the object it is kept under.
    auto* key = reinterpret_cast<GameObject*>(body->GetUserData().pointer);
    auto it = bodies_.find(key);
    // The object may have been given another body since; only the entry that holds this very body
    // is changed.
    if (it == bodies_.end() || it->second->body != body) return;
    BodyEntry& entry = *it->second;
    // The entry holds bare pointers, so a collider must leave the list before it can go away.
    std::erase(entry.colliders, &collider);
    body->DestroyFixture(fixture);
    // A static body exists only for its colliders and goes with the last one. The body of a rigid
    // body stays, even without colliders.
    if (!entry.rigidbody && entry.colliders.empty()) DestroyBody(key);
}

void PhysicsWorld::DestroyBody(GameObject* key) {
    auto it = bodies_.find(key);
    if (it == bodies_.end()) return;
    BodyEntry& entry = *it->second;
    if (GameObject* object = entry.object.Get()) {
        detail::GameObjectAccess::HasBody(*object) = false;
        detail::GameObjectAccess::BodyMoved(*object) = false;
    }
    for (Collider2D* collider : entry.colliders) PhysicsAccess::Fixture(*collider) = nullptr;
    // The last entry takes the freed slot, which avoids shifting the rest. With three entries and
    // slot 0 removed, entry 2 moves to slot 0 and its movingSlot becomes 0. If the entry is itself
    // the last, it is written over itself and then popped.
    if (entry.movingSlot >= 0) {
        const auto slot = static_cast<std::size_t>(entry.movingSlot);
        moving_[slot] = moving_.back();
        moving_[slot]->movingSlot = entry.movingSlot;
        moving_.pop_back();
    }
    world_->DestroyBody(entry.body);
    // This frees the entry, so it comes last. The object may still be listed in moved_; Reconcile
    // finds no entry for it and skips it.
    bodies_.erase(it);
}

// Makes the body without a shape, from the object's world pose; AttachFixture adds the shapes and
// sets the mass. Without a rigid body the result is static.
PhysicsWorld::BodyEntry& PhysicsWorld::CreateBody(GameObject& object, Rigidbody2D* rigidbody) {
    b2BodyDef def;
    Vector3 position = object.Position();
    def.position = {position.x, position.y};
    def.angle = AngleOf(object);
    if (rigidbody) {
        def.type = rigidbody->isKinematic ? b2_kinematicBody : b2_dynamicBody;
        def.gravityScale = rigidbody->gravityScale;
        def.fixedRotation = rigidbody->fixedRotation;
        def.bullet = rigidbody->bullet;
        // A velocity set before the body existed takes effect here.
        def.linearVelocity = ToB2(PhysicsAccess::HeldVelocity(*rigidbody));
    } else {
        def.type = b2_staticBody;
    }
    // Must be the same object as the key in bodies_, because Disable finds the entry through it.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&object);
    auto entry = std::make_unique<BodyEntry>();
    entry->object = Ref<GameObject>(object);
    entry->rigidbody = Ref<Rigidbody2D>(rigidbody);
    entry->poseOnlyNearView = rigidbody && rigidbody->poseOnlyNearView;
    entry->body = world_->CreateBody(&def);
    // Starting with both poses equal keeps the first blend from sliding the object in from
    // somewhere else.
    entry->previousPosition = position.XY();
    entry->previousAngle = def.angle;
    BodyEntry& created = *entry;
    if (def.type != b2_staticBody) {
        created.movingSlot = static_cast<int>(moving_.size());
        // The pointer stays valid when the entry moves into the map below, because only its owning
        // pointer moves.
        moving_.push_back(&created);
    }
    Remember(created);
    detail::GameObjectAccess::HasBody(object) = true;
    bodies_[&object] = std::move(entry);
    return created;
}

// Finds the body a collider belongs to: that of the nearest object, itself or above, whose rigid
// body has been made, or else a static body of its own, shared by the colliders of that object.
// Rigid bodies must therefore be made first, as CreatePending does.
PhysicsWorld::BodyEntry& PhysicsWorld::BodyFor(Collider2D& collider) {
    for (GameObject* o = &collider.Owner(); o; o = o->Parent()) {
        Rigidbody2D* rigidbody = o->GetComponent<Rigidbody2D>();
        if (rigidbody && PhysicsAccess::Body(*rigidbody)) return *bodies_.at(o);
    }
    GameObject* key = &collider.Owner();
    auto it = bodies_.find(key);
    if (it != bodies_.end()) return *it->second;
    return CreateBody(collider.Owner(), nullptr);
}

void PhysicsWorld::AttachFixture(BodyEntry& entry, Collider2D& collider) {
    GameObject& bodyObject = *entry.object;
    Vector3 scale = collider.Owner().LossyScale();
    // Box2D bodies have a position and an angle but no scale. The centre is brought into the body
    // object's local space and then multiplied by its scale: with a body scale of 2, a child
    // collider at local x 3 without an offset lies at 6.
    Vector3 local = bodyObject.InverseTransformPoint(collider.Owner().TransformPoint(Vector3(collider.offset)));
    Vector3 bodyScale = bodyObject.LossyScale();
    Vector2 center{local.x * bodyScale.x, local.y * bodyScale.y};

    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (auto* boxCollider = dynamic_cast<BoxCollider2D*>(&collider)) {
        float hx = std::fabs(boxCollider->size.x * scale.x) * 0.5f;
        float hy = std::fabs(boxCollider->size.y * scale.y) * 0.5f;
        // SetAsBox takes half sizes: size 2 at scale -1.5 gives 1.5. The lower bound keeps a box
        // of size 0 from collapsing into a shape Box2D cannot use.
        box.SetAsBox(std::max(hx, 0.005f), std::max(hy, 0.005f), ToB2(center), 0);
        def.shape = &box;
    } else if (auto* circleCollider = dynamic_cast<CircleCollider2D*>(&collider)) {
        circle.m_p = ToB2(center);
        circle.m_radius = std::max(std::fabs(circleCollider->radius * std::max(scale.x, scale.y)), 0.005f);
        def.shape = &circle;
    } else {
        return;
    }
    def.isSensor = collider.isTrigger;
    // Any density above 0 would do for a rigid body, since the mass is scaled to its own below.
    def.density = 1;
    def.friction = 0.2f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&collider);
    PhysicsLayers::Filter filter = PhysicsLayers::FilterFor(collider.Layer, collider.CollidesWith);
    def.filter.categoryBits = filter.category;
    def.filter.maskBits = filter.mask;
    b2Fixture* fixture = entry.body->CreateFixture(&def);
    PhysicsAccess::Fixture(collider) = fixture;
    entry.colliders.push_back(&collider);
    // Box2D works out the mass anew from all fixtures when one is added, so it is corrected after
    // each of them. The rotational inertia is scaled along: a wanted mass of 10 where Box2D has 4
    // gives a factor of 2.5, and an inertia of 6 becomes 15. Kinematic bodies have mass 0 and are
    // left out.
    if (Rigidbody2D* rigidbody = entry.rigidbody.Get()) {
        b2MassData mass;
        entry.body->GetMassData(&mass);
        if (mass.mass > 0) {
            float factor = rigidbody->mass / mass.mass;
            mass.mass = rigidbody->mass;
            mass.I *= factor;
            entry.body->SetMassData(&mass);
        }
    }
}

// Makes what was queued since the last step, rigid bodies before colliders, so that BodyFor finds
// them. Each reference is checked again, since its component may have gone or been disabled.
void PhysicsWorld::CreatePending() {
    auto bodies = std::move(pendingBodies_);
    pendingBodies_.clear();
    for (auto& ref : bodies) {
        Rigidbody2D* rigidbody = ref.Get();
        // A component that was queued twice has its body by the second time and is skipped.
        if (!rigidbody || PhysicsAccess::Body(*rigidbody) || !rigidbody->Owner().ActiveInHierarchy()) continue;
        GameObject& object = rigidbody->Owner();
        // A static body made earlier for this object's colliders gives way to the rigid body.
        if (auto it = bodies_.find(&object); it != bodies_.end()) {
            // Queued again before DestroyBody frees the list. That call also clears their fixture
            // handles, without which the loop below would take them for done.
            for (Collider2D* collider : it->second->colliders) pendingColliders_.emplace_back(*collider);
            DestroyBody(&object);
        }
        BodyEntry& entry = CreateBody(object, rigidbody);
        PhysicsAccess::Body(*rigidbody) = entry.body;
        Vector2 impulse = std::exchange(PhysicsAccess::HeldImpulse(*rigidbody), Vector2{});
        if (impulse.x != 0 || impulse.y != 0) entry.body->ApplyLinearImpulseToCenter(ToB2(impulse), true);
    }
    // Taken only now, because the loop above may have added colliders to the queue.
    auto colliders = std::move(pendingColliders_);
    pendingColliders_.clear();
    for (auto& ref : colliders) {
        Collider2D* collider = ref.Get();
        if (!collider || PhysicsAccess::Fixture(*collider) || !collider->Owner().ActiveInHierarchy()) continue;
        AttachFixture(BodyFor(*collider), *collider);
    }
}

namespace {
/// A body that moves by itself keeps its world pose when an ancestor moves.
bool MovesByItself(const b2Body& body) {
    if (body.GetType() == b2_dynamicBody) return true;
    // A kinematic body at rest does not count, so it goes along with its parent.
    return body.GetType() == b2_kinematicBody &&
           (body.GetLinearVelocity().LengthSquared() > 0 || body.GetAngularVelocity() != 0);
}

/// Returns the object's angle when the pose leaves its rotation as it was (so that the angle just
/// read is still its angle), and nothing when the pose turned it.
std::optional<float> SetWorldPose(GameObject& object, b2Vec2 position, float angle) {
    // Physics knows no depth, so the object keeps its own z.
    object.SetPosition({position.x, position.y, object.Position().z});
    const float current = AngleOf(object);
    // Leaving a rotation that already fits saves the way through degrees and the rounding that
    // comes with it.
    if (std::fabs(angle - current) <= 1e-6f) return current;
    Vector3 euler = object.EulerAngles();
    object.SetEulerAngles({euler.x, euler.y, angle / Mathf::Deg2Rad});
    return std::nullopt;
}
}  // namespace

// Notes the pose that body and object now agree on; Reconcile compares against it to find later
// moves. It must run after the object has been posed, or the posing itself would look like a move
// by game code. A caller that knows the angle passes it to save reading it.
void PhysicsWorld::Remember(BodyEntry& entry, std::optional<float> angle) {
    GameObject& object = *entry.object;
    entry.lastPosition = object.Position();
    entry.lastRotation = object.Rotation();
    entry.lastAngle = angle ? *angle : AngleOf(object);
    entry.lastLocalPosition = object.LocalPosition();
    entry.lastLocalRotation = object.LocalRotation();
    detail::GameObjectAccess::BodyMoved(object) = false;  // seen as it is now; its next move tells again
}

// Takes moves of objects over into their bodies. Entries that changed and are not static are added
// to the list, if one is given, for the caller to pose.
void PhysicsWorld::Reconcile(std::vector<BodyEntry*>* changed) {
    // Moves made while this batch is looked at (the posing below) wait for the next one.
    reconciling_.swap(moved_);
    for (GameObject* key : reconciling_) {
        // The pointer serves only as a key until the entry is found, because its object may be
        // gone.
        auto found = bodies_.find(key);
        if (found == bodies_.end()) continue;
        BodyEntry* entry = found->second.get();
        GameObject* object = entry->object.Get();
        if (!object || !detail::GameObjectAccess::BodyMoved(*object)) continue;
        detail::GameObjectAccess::BodyMoved(*object) = false;  // a move from here on is a new one
        const Vector3 position = object->Position();
        if (position.x == entry->lastPosition.x && position.y == entry->lastPosition.y &&
            object->Rotation() == entry->lastRotation)
            continue;  // most bodies in most frames: the angle needs no reading
        const float angle = AngleOf(*object);
        if (position.x == entry->lastPosition.x && position.y == entry->lastPosition.y && angle == entry->lastAngle)
            continue;
        // The local pose tells who moved. If a parent shifts by 5, the child's world x goes from 2
        // to 7 while its local x stays the same: no move of its own, so a dynamic body stays where
        // it is.
        const bool ownMove =
            object->LocalPosition() != entry->lastLocalPosition || object->LocalRotation() != entry->lastLocalRotation;
        if (!ownMove && MovesByItself(*entry->body)) {
            // An ancestor moved: the posing that follows every reconciling puts the object back where
            // the body has it in the world.
        } else {
            // Game code moved the object (or the ancestor of a body that follows it): the body goes with
            // it, at once, with nothing to blend.
            entry->body->SetTransform({position.x, position.y}, angle);
            entry->body->SetAwake(true);
            // With the earlier pose equal to the new one, the object does not slide across the
            // gap.
            entry->previousPosition = position.XY();
            entry->previousAngle = angle;
        }
        Remember(*entry, angle);  // nothing above moved the object
        if (changed && entry->movingSlot >= 0) changed->push_back(entry);
    }
    reconciling_.clear();
}

// The part of a fixed step that is still waiting: half a step left over gives 0.5, so objects are
// shown halfway between the last two physics poses.
float PhysicsWorld::Blend() const { return std::clamp(accumulator_ / kFixedStep, 0.0f, 1.0f); }

void PhysicsWorld::PoseObject(BodyEntry& entry, float blend) {
    GameObject* object = entry.object.Get();
    if (!object) return;
    const b2Vec2 now = entry.body->GetPosition();
    const Vector2 before = entry.previousPosition;
    // Box2D does not wrap its angles, so a straight blend is enough: from 3.1 to 3.2 at 0.5 gives
    // 3.15, with no jump at half a turn.
    const float angle = entry.previousAngle + (entry.body->GetAngle() - entry.previousAngle) * blend;
    entry.unposed = false;
    Remember(
        entry,
        SetWorldPose(*object, {before.x + (now.x - before.x) * blend, before.y + (now.y - before.y) * blend}, angle));
}

void PhysicsWorld::PoseObjects() {
    const float blend = Blend();
    for (BodyEntry* entry : moving_) {
        if (entry->poseOnlyNearView) {
            const b2Vec2 at = entry->body->GetPosition();
            if (!Camera::NearMainViewOfFrame({at.x, at.y, entry->lastPosition.z})) {
                // The body is simulated all the same and only its object lags behind. The mark
                // lets PoseIfUnposed catch up before a contact handler looks at it.
                entry->unposed = true;
                continue;
            }
        }
        PoseObject(*entry, blend);
    }
}

void PhysicsWorld::PoseIfUnposed(const Ref<GameObject>& bodyObject) {
    GameObject* object = bodyObject.Get();
    if (!object) return;
    auto found = bodies_.find(object);
    if (found != bodies_.end() && found->second->unposed) PoseObject(*found->second, Blend());
}

// Advances the world by whole fixed steps and carries the rest over in accumulator_. Bodies are
// made and moves taken over before the simulation, and objects are posed before the contacts are
// delivered, so handlers see the new positions.
void PhysicsWorld::Step(float deltaTime) {
    CreatePending();
    Reconcile();
    // The frame's step is bounded by the scene (kMaxFrameStep), so a stall makes no storm of steps.
    accumulator_ += deltaTime;
    // The margin lets a step run when rounding leaves the sum a hair short of it; the subtraction
    // below could then go under 0 and is held there.
    while (accumulator_ >= kFixedStep - 1e-6f) {
        // A static body never moves: its last pose is where it is.
        for (BodyEntry* entry : moving_) {
            const b2Vec2 at = entry->body->GetPosition();
            entry->previousPosition = {at.x, at.y};
            entry->previousAngle = entry->body->GetAngle();
        }
        // Without bodies a step changes nothing, and Box2D would still read the clock for its timers.
        if (!bodies_.empty()) world_->Step(kFixedStep, 8, 3);
        accumulator_ = std::max(accumulator_ - kFixedStep, 0.0f);
    }
    PoseObjects();
    Deliver();
}

void PhysicsWorld::PoseForDrawing() {
    // No step ran since the last posing, so a moving body that the reconciling left alone is still
    // at its blended pose; only the ones it changed are posed again.
    reposed_.clear();
    Reconcile(&reposed_);
    const float blend = Blend();
    // The reconciling has set the earlier pose equal to the new one for a body that game code
    // moved, so it is drawn right there. One whose ancestor moved goes back to its blended pose.
    for (BodyEntry* entry : reposed_) PoseObject(*entry, blend);
    reposed_.clear();
}

void PhysicsWorld::Deliver() {
    // The list is taken over first, so handlers that clear the world or cause new contacts do not
    // disturb the loop.
    auto contacts = std::move(contacts_);
    contacts_.clear();
    for (auto& contact : contacts) {
        Collider2D* a = contact.a.Get();
        Collider2D* b = contact.b.Get();
        // A handler of an earlier contact may have destroyed one of the colliders; the contact is
        // then dropped.
        if (!a || !b) continue;
        const bool trigger = a->isTrigger || b->isTrigger;
        // The handlers may read where the bodies' objects are.
        PoseIfUnposed(contact.bodyA);
        PoseIfUnposed(contact.bodyB);
        // Held as references, since the first handlers may destroy either object before the later
        // calls.
        Ref<GameObject> objectA(a->Owner()), objectB(b->Owner());
        Tell(objectA, objectB, trigger);
        Tell(objectB, objectA, trigger);
        // A collider below its rigid body's object: the body's object hears of it too.
        if (contact.bodyA && contact.bodyA != objectA) Tell(contact.bodyA, contact.bodyB, trigger);
        if (contact.bodyB && contact.bodyB != objectB) Tell(contact.bodyB, contact.bodyA, trigger);
    }
}

void PhysicsWorld::Tell(const Ref<GameObject>& receiver, const Ref<GameObject>& other, bool trigger) {
    GameObject* r = receiver.Get();
    if (!r || !other || !r->ActiveInHierarchy()) return;
    // The list of the last call is reused; a handler's own contacts (none today) would make another.
    std::vector<Ref<Component>> components = std::move(tellComponents_);
    components.clear();
    // A copy of the list, because a handler may add or remove components while it is walked.
    for (int i = 0; i < r->ComponentCount(); ++i) components.emplace_back(r->ComponentAt(i));
    for (auto& ref : components) {
        Component* component = ref.Get();
        if (!component || !other) continue;
        scene_.Guard(component, trigger ? "OnTriggerEnter2D" : "OnCollisionEnter2D", [&] {
            if (trigger)
                component->OnTriggerEnter2D(*other);
            else
                component->OnCollisionEnter2D(*other);
        });
    }
    components.clear();
    // Given back for its storage, which saves an allocation in the next call.
    tellComponents_ = std::move(components);
}

// Before there is a body, the value last set is the answer. The const_cast is there for the
// accessor, which takes a changeable reference; nothing is written.
Vector2 PhysicsWorld::Velocity(const Rigidbody2D& body) const {
    auto* b = static_cast<b2Body*>(PhysicsAccess::Body(const_cast<Rigidbody2D&>(body)));
    if (!b) return PhysicsAccess::HeldVelocity(const_cast<Rigidbody2D&>(body));
    b2Vec2 v = b->GetLinearVelocity();
    return {v.x, v.y};
}

void PhysicsWorld::SetVelocity(Rigidbody2D& body, Vector2 velocity) {
    // Kept even when there is a body: one made anew after a disable starts with the velocity last
    // set here, not with the one it had reached in the simulation.
    PhysicsAccess::HeldVelocity(body) = velocity;
    if (auto* b = static_cast<b2Body*>(PhysicsAccess::Body(body))) {
        b->SetLinearVelocity(ToB2(velocity));
        // A sleeping body is not simulated, so it is woken to take up the new velocity.
        b->SetAwake(true);
    }
}

void PhysicsWorld::AddImpulse(Rigidbody2D& body, Vector2 impulse) {
    if (auto* b = static_cast<b2Body*>(PhysicsAccess::Body(body))) b->ApplyLinearImpulseToCenter(ToB2(impulse), true);
    else PhysicsAccess::HeldImpulse(body) += impulse;
}

}  // namespace Engine
