/*
 * The component side of 2D physics: it names the fields of the rigid body and the colliders and
 * passes their calls on to the PhysicsWorld of their scene. Enabling and disabling tell that world
 * which components take part; velocities and impulses go straight to it.
 */
#include "platform/Physics.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "platform/ComponentTypes.h"

namespace Engine {

namespace {
// Needs a component whose owner is in a scene.
PhysicsWorld& WorldOf(const Component& c) { return c.Owner().OwnerScene().Physics(); }
}  // namespace

void Rigidbody2D::DeclareFields(FieldVisitor& f) {
    f.Field("isKinematic", isKinematic);
    f.Field("gravityScale", gravityScale);
    f.Field("mass", mass);
    f.Field("fixedRotation", fixedRotation);
    f.Field("bullet", bullet);
    f.Field("poseOnlyNearView", poseOnlyNearView);
}
// This only queues the body; it is made at the start of the next step.
void Rigidbody2D::OnEnable() { WorldOf(*this).Enable(*this); }
void Rigidbody2D::OnDisable() { WorldOf(*this).Disable(*this); }
Vector2 Rigidbody2D::Velocity() const { return WorldOf(*this).Velocity(*this); }
void Rigidbody2D::SetVelocity(Vector2 velocity) { WorldOf(*this).SetVelocity(*this, velocity); }
void Rigidbody2D::AddImpulse(Vector2 impulse) { WorldOf(*this).AddImpulse(*this, impulse); }

void Collider2D::DeclareFields(FieldVisitor& f) {
    f.Field("isTrigger", isTrigger);
    f.Field("offset", offset);
    f.Field("Layer", Layer);
    // Checked after the field has been visited. FilterFor counts an unknown name as no layer, so
    // without the refusal a misspelt one would go unnoticed.
    if (PhysicsLayers::IndexOf(Layer) < 0) f.Refuse("Layer", "is not a physics layer of the content");
    f.Field("CollidesWith", CollidesWith);
    // An empty list passes and stands for all layers.
    for (const std::string& name : CollidesWith)
        if (PhysicsLayers::IndexOf(name) < 0)
            f.Refuse("CollidesWith", "names a layer that is not a physics layer of the content");
}
void Collider2D::OnEnable() { WorldOf(*this).Enable(*this); }
void Collider2D::OnDisable() { WorldOf(*this).Disable(*this); }

void BoxCollider2D::DeclareFields(FieldVisitor& f) {
    Collider2D::DeclareFields(f);
    f.Field("size", size);
}

void CircleCollider2D::DeclareFields(FieldVisitor& f) {
    Collider2D::DeclareFields(f);
    f.Field("radius", radius);
}

ENGINE_COMPONENT(Rigidbody2D);
ENGINE_COMPONENT(BoxCollider2D);
ENGINE_COMPONENT(CircleCollider2D);

}  // namespace Engine
