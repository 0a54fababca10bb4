/*
 * Keeps the object tree and the world transforms cached in it. A parent owns its children through
 * unique_ptr and a child points back with a plain pointer. World values are worked out lazily: a
 * change marks an object and its descendants stale, and RefreshWorld later rebuilds the cache from
 * the parent's. The conversions between local and world space read that cache for shortcuts, and
 * the world setters go through them to store local values. The scene, physics and drawing are told
 * of changes along the way.
 */
#include "platform/GameObject.h"

#include "engine/core/Access.h"
#include "engine/core/ObjectPathSteps.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/visuals/DrawnObjects.h"

#include <algorithm>

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    scene_->ObjectCreated();
}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
    scene_->ObjectFreed();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Taken before the move below empties the pointer; the component itself stays where it is.
    Component& attached = *component;
    detail::ComponentAccess::SetOwner(attached, this);
    components_.push_back(std::move(component));
    scene_->ComponentAttached(attached);
}

void GameObject::SetActive(bool active) {
    // The scene hears only of real changes.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->ActiveChanged(*this);
}

// A null parent means the scene's root. Without keepWorldPosition the local values stay, so the
// object shifts along with its new parent.
void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    GameObject* newParent = parent ? parent : &scene_->Root();
    if (newParent == parent_ || newParent == this) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle

    // Read before the move, because afterwards these would be computed through the new parent.
    Vector3 worldPosition = Position();
    Quaternion worldRotation = Rotation();
    Vector3 worldScale = LossyScale();

    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
    // Ownership is taken out first; erasing the entry while it still held the object would destroy
    // it.
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = newParent;
    siblingOrder_ = scene_->NextSiblingOrder();
    newParent->children_.push_back(std::move(self));
    scene_->Drawn().ParentChanged(*this);
    // The cached world values still describe the old parent.
    TransformChanged();

    if (keepWorldPosition) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = newParent->LossyScale();
        // World scale 2 under a parent of scale 4 gives local scale 0.5. Where the parent's scale
        // is 0 no local value can restore it, so the world value is kept as the local one.
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)});
    }
    scene_->ActiveChanged(*this);
}

// An empty path gives this object, and empty steps are skipped: "A//B" finds the same object as
// "A/B".
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (step.empty()) continue;
        const GameObject* next = FindChildByStep(*current, step);
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    // An object without a parent adds no step, so paths start just below the root.
    if (!parent_) return "";
    std::string above = parent_->Path();
    std::string step = PathStep(name_, SameNameIndex(*parent_, *this));
    return above.empty() ? step : above + "/" + step;
}

void GameObject::SetPosition(Vector3 worldPosition) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

void GameObject::SetRotation(Quaternion worldRotation) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * worldRotation : worldRotation);
}

namespace {
// Most objects are only moved against their parent. Turning by the identity and scaling by 1 leave a
// finite point exactly as it is, so skipping them gives the same result (but for the sign of a zero).
bool OnlyMoves(Quaternion rotation, Vector3 scale) { return rotation == Quaternion{} && scale == Vector3{1, 1, 1}; }
}  // namespace

void GameObject::RefreshWorld() const {
    const bool onlyMovesHere = OnlyMoves(localRotation_, localScale_);
    const bool identityHere = localPosition_ == Vector3{} && onlyMovesHere;
    if (parent_) {
        const WorldTransform& above = parent_->World();
        // Asks the parent rather than this object, whose own World() is what is being rebuilt.
        world_.position = parent_->TransformPoint(localPosition_);
        world_.rotation = above.rotation * localRotation_;
        world_.scale = Vector3::Scale(above.scale, localScale_);
        // Covers the whole chain up to the top, whereas onlyMoves speaks of this object alone.
        world_.identity = above.identity && identityHere;
    } else {
        world_ = {localPosition_, localRotation_, localScale_, identityHere};
    }
    world_.onlyMoves = onlyMovesHere;
    worldStale_ = false;
}

void GameObject::MarkWorldStale() {
    worldStale_ = true;
    // Reported once, until bodyMoved_ is cleared again.
    if (hasBody_ && !bodyMoved_) {
        bodyMoved_ = true;
        scene_->Physics().ObjectMoved(*this);
    }
    if (drawSlot_ >= 0) scene_->Drawn().ObjectMoved(*this);
    for (auto& child : children_)
        if (!child->worldStale_) child->MarkWorldStale();
}

// Both walk up to the first ancestor that leaves points where they are (at the latest, the scene's
// root): the same arithmetic, level by level, as a walk to the top.
Vector3 GameObject::TransformPoint(Vector3 localPoint) const {
    // Each object on the way up, from this one: the point in its parent's space.
    for (const GameObject* at = this; at; at = at->parent_) {
        const WorldTransform& world = at->World();
        if (world.identity) break;
        // Scale, then rotation, then position: with scale 2 and position (5, 0, 0), unrotated, (1,
        // 0, 0) becomes (7, 0, 0).
        localPoint = world.onlyMoves
                         ? at->localPosition_ + localPoint
                         : at->localPosition_ + at->localRotation_ * Vector3::Scale(at->localScale_, localPoint);
    }
    return localPoint;
}

Vector3 GameObject::InverseTransformPoint(Vector3 worldPoint) const {
    const WorldTransform& world = World();
    if (world.identity) return worldPoint;
    // Ancestors are undone first, from the top down, then this object's own steps in reverse: 7 -
    // 5 = 2, and 2 / 2 = 1.
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
    if (world.onlyMoves) return inParent - localPosition_;
    Vector3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
    // An axis scaled to 0 has lost its coordinate, so it comes back as 0.
    auto divide = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {divide(unrotated.x, localScale_.x), divide(unrotated.y, localScale_.y), divide(unrotated.z, localScale_.z)};
}

}  // namespace Engine
