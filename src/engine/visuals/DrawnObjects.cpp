/*
 * Keeps a record for each object that has enabled shapes or interface elements, found through a
 * slot number stored on the object, and files it where the collecting methods can find it. Reports
 * of enabled components, moves and new parents mostly just update a record and put its slot on a
 * pending list; File later works out the position, reach and place in the hierarchy, once for
 * however many reports came in. Each collecting method calls Ready first, so it sees those
 * changes. Particle systems bypass the records and sit in a plain list of their own.
 */
#include "engine/visuals/DrawnObjects.h"

#include "engine/core/Access.h"
#include "engine/visuals/CameraProjection.h"
#include "engine/visuals/ShapeReach.h"
#include "platform/ComponentCast.h"
#include "platform/Particles.h"
#include "platform/Visuals.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

using detail::ComponentAccess;
using detail::ComponentCast;
using detail::GameObjectAccess;

bool HasScreenCanvas(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && !canvas->WorldSpace;
}

/// At or below an object with a screen canvas: drawn by the user interface, not among the scene.
bool InScreenCanvas(const GameObject& object) {
    // The walk starts at the object itself, so one that carries the screen canvas counts as inside
    // it.
    for (const GameObject* o = &object; o; o = o->Parent())
        if (HasScreenCanvas(*o)) return true;
    return false;
}

/// What makes an object part of the user interface, as the layout has it.
bool IsElementComponent(const Component& component) {
    return ComponentCast<Canvas>(&component) || ComponentCast<RectTransform>(&component) ||
           ComponentCast<Graphic>(&component) || ComponentCast<Button>(&component);
}

/// A ball about a world root's position that holds its rectangle grown by its width and height on
/// every side: the world rectangle whose picture the layout tests against the screen, for a camera
/// looking along +z (engine/ui/UILayout.cpp: a root without a rectangle is 100 units square, one
/// without a canvas 0.01 world units a unit).
float WorldRootReach(const GameObject& root, Vector3 origin) {
    const auto* rect = root.GetComponent<RectTransform>();
    const auto* canvas = root.GetComponent<Canvas>();
    const Vector2 size = rect ? rect->Size : Vector2{100, 100};
    const Vector2 pivot = rect ? rect->Pivot : Vector2{0.5f, 0.5f};
    const float unit = canvas ? canvas->WorldUnitsPerCanvasUnit : 0.01f;
    const Vector3 scale = root.LossyScale();
    const float width = std::fabs(size.x * unit * scale.x);
    const float height = std::fabs(size.y * unit * scale.y);
    // The farther edge lies max(|pivot|, |1 - pivot|) widths from the origin, and growing the
    // rectangle adds one width more. A root of 100 by 100 units at 0.01 with a centred pivot is 1
    // wide, so x and y are 1.5 and the ball's radius is about 2.12; a pivot of 0 makes each 2.
    const float x = (std::max(std::fabs(pivot.x), std::fabs(1 - pivot.x)) + 1) * width;
    const float y = (std::max(std::fabs(pivot.y), std::fabs(1 - pivot.y)) + 1) * height;
    // The margin grows with the coordinates, as the rounding error of floats does, so that the
    // ball does not come out too small far from the world's origin.
    const float margin = 1e-3f * (1 + std::fabs(origin.x) + std::fabs(origin.y) + std::fabs(origin.z));
    return std::sqrt(x * x + y * y) * 1.001f + margin;
}

}  // namespace

DrawnObjects::DrawnObjects(GameObject& root) : root_(root) {}

void DrawnObjects::Ready() {
    // Waking comes first because it only marks records as pending; FilePending then files them.
    if (!awake_) WakeUp();
    FilePending();
}

void DrawnObjects::WakeUp() {
    // Set before the walk, since ComponentEnabled ignores its calls until then.
    awake_ = true;
    std::vector<GameObject*> walk{&root_};
    while (!walk.empty()) {
        GameObject& object = *walk.back();
        walk.pop_back();
        // An inactive object is skipped with everything below it, as nothing there is active in
        // the hierarchy either.
        if (!object.ActiveInHierarchy()) continue;
        for (auto& component : GameObjectAccess::Components(object))
            if (ComponentAccess::EnabledInScene(*component)) ComponentEnabled(*component);
        for (auto& child : GameObjectAccess::Children(object)) walk.push_back(child.get());
    }
}

void DrawnObjects::ComponentEnabled(Component& component) {
    if (!awake_) return;
    if (auto* shape = ComponentCast<Shape>(&component)) {
        Record& record = RecordOf(shape->Owner());
        record.shapes.push_back(shape);
        record.shapesChanged = true;
        // No change of place is needed here: a new record starts with placeChanged set, and a
        // shape added to an existing one does not alter where the object stands.
        MarkPending(GameObjectAccess::DrawSlot(shape->Owner()), false);
    } else if (const auto* system = ComponentCast<ParticleSystem>(&component)) {
        AddParticleSystem(*system);
    } else if (IsElementComponent(component)) {
        ElementsChanged(component, +1);
    }
}

void DrawnObjects::ComponentDisabled(Component& component) {
    if (!awake_) return;
    if (auto* shape = ComponentCast<Shape>(&component)) {
        const int slot = GameObjectAccess::DrawSlot(shape->Owner());
        if (slot < 0) return;
        Record& record = records_[static_cast<std::size_t>(slot)];
        std::erase(record.shapes, shape);
        record.shapesChanged = true;
        MarkPending(slot, false);
        // If this was the last shape and there are no elements, the slot just marked is freed; its
        // entry stays in the pending list and is skipped when filing.
        FreeIfEmpty(slot);
    } else if (const auto* system = ComponentCast<ParticleSystem>(&component)) {
        RemoveParticleSystem(*system);
    } else if (IsElementComponent(component)) {
        ElementsChanged(component, -1);
    }
}

void DrawnObjects::ElementsChanged(Component& component, int change) {
    GameObject& object = component.Owner();
    // Without this, RecordOf would make a new record and its count would fall to -1.
    if (change < 0 && GameObjectAccess::DrawSlot(object) < 0) return;
    Record& record = RecordOf(object);
    const bool wasElement = record.elements > 0;
    // The count must go up and down in pairs. Going from 1 to 2, as when a graphic joins a
    // rectangle, changes nothing for the objects below, so the subtree is walked only when the
    // count leaves or reaches zero, or when a canvas is involved.
    record.elements += change;
    // Being an element decides whether the objects below are roots; a canvas, whether they are
    // inside a screen canvas.
    if (wasElement != (record.elements > 0) || ComponentCast<Canvas>(&component)) MarkSubtreePlaceChanged(object);
    FreeIfEmpty(GameObjectAccess::DrawSlot(object));
}

void DrawnObjects::ObjectMoved(GameObject& object) {
    // Needs no check of awake_: slots are given out only after waking.
    const int slot = GameObjectAccess::DrawSlot(object);
    if (slot >= 0) MarkPending(slot, false);
}

void DrawnObjects::ParentChanged(GameObject& object) {
    if (awake_) MarkSubtreePlaceChanged(object);
}

DrawnObjects::Record& DrawnObjects::RecordOf(GameObject& object) {
    // A reference into the object, so assigning to it stores the slot there. The record returned
    // lives in a vector, and a reference to it must not be kept across another call that may add a
    // record.
    int& slot = GameObjectAccess::DrawSlot(object);
    if (slot < 0) {
        if (freeSlots_.empty()) {
            slot = static_cast<int>(records_.size());
            records_.emplace_back();
        } else {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        }
        records_[static_cast<std::size_t>(slot)].object = &object;
    }
    return records_[static_cast<std::size_t>(slot)];
}

void DrawnObjects::FreeIfEmpty(int slot) {
    Record& record = records_[static_cast<std::size_t>(slot)];
    if (!record.shapes.empty() || record.elements > 0) return;
    // The slot must leave both indexes and the screen roots before it is reused, or the next
    // object to get it would be found under the old one's filing.
    shapeIndex_.Unfile(slot);
    rootIndex_.Unfile(slot);
    screenRoots_.erase(slot);
    // Must come before the record is reset, which clears the pointer to the object.
    GameObjectAccess::DrawSlot(*record.object) = -1;
    record = Record{};
    freeSlots_.push_back(slot);
}

void DrawnObjects::MarkPending(int slot, bool placeChanged) {
    Record& record = records_[static_cast<std::size_t>(slot)];
    // Once set, the flag stays until the record is filed, so a plain move reported after a new
    // parent does not cancel the check of its place.
    record.placeChanged = record.placeChanged || placeChanged;
    if (record.pending) return;
    record.pending = true;
    pending_.push_back(slot);
    // A scene that is not drawn (headless) never files: a slot freed and used again would be listed
    // once more each time. Past twice the records, the list keeps one entry for each pending record.
    if (pending_.size() > 2 * records_.size() + 64) {
        // With 100 records this runs once the list exceeds 264 entries.
        std::erase_if(pending_, [&](int listed) {
            Record& r = records_[static_cast<std::size_t>(listed)];
            const bool keep = r.pending;
            r.pending = false;  // a second entry of the same slot goes
            return !keep;
        });
        // The pass above cleared the flags to spot duplicates; left cleared, FilePending would
        // skip these records.
        for (const int listed : pending_) records_[static_cast<std::size_t>(listed)].pending = true;
    }
}

void DrawnObjects::MarkSubtreePlaceChanged(GameObject& object) {
    if (const int slot = GameObjectAccess::DrawSlot(object); slot >= 0) MarkPending(slot, true);
    // Goes on through objects without a record, since those further down may have one.
    for (auto& child : GameObjectAccess::Children(object)) MarkSubtreePlaceChanged(*child);
}

bool DrawnObjects::HasElementAbove(const GameObject& object) const {
    // Starts at the parent, because the object's own elements do not stop it from being a root.
    for (GameObject* o = object.Parent(); o; o = o->Parent()) {
        const int slot = GameObjectAccess::DrawSlot(*o);
        if (slot >= 0 && records_[static_cast<std::size_t>(slot)].elements > 0) return true;
    }
    return false;
}

void DrawnObjects::FilePending() {
    // Filing reads world positions; nothing it does makes one stale, so the list does not grow.
    for (const int slot : pending_) {
        Record& record = records_[static_cast<std::size_t>(slot)];
        if (!record.pending) continue;  // freed since, or filed already under a reused slot
        record.pending = false;
        File(slot);
        ++filings_;
    }
    pending_.clear();
}

void DrawnObjects::File(int slot) {
    Record& record = records_[static_cast<std::size_t>(slot)];
    const GameObject& object = *record.object;
    // Read even when nothing is filed: an object whose position is kept tells when it next goes stale.
    const Vector3 origin = object.Position();
    if (record.placeChanged) {
        record.inScreenCanvas = InScreenCanvas(object);
        // With a canvas on A and a graphic on its child B, A is a root and B is not; when A loses
        // its last element, B is marked and becomes one here.
        record.root = record.elements > 0 && !HasElementAbove(object);
        record.screenRoot = record.root && HasScreenCanvas(object);
        record.placeChanged = false;
    }
    if (!record.shapes.empty() && !record.inScreenCanvas) {
        if (record.shapesChanged) {
            record.localReach = 0;
            for (const Shape* shape : record.shapes)
                record.localReach = std::max(record.localReach, LocalReach(*shape));
            record.shapesChanged = false;
        }
        // The reach over the shapes is kept in the object's own units, so a mere move reads only
        // position and scale again and does not measure the shapes.
        shapeIndex_.File(slot, origin, WorldReach(record.localReach, origin, LargestStretch(object)));
    } else {
        shapeIndex_.Unfile(slot);
    }
    // listedOnScreen mirrors membership of the set, so the set is touched only when the answer
    // changes. FreeIfEmpty clears both together.
    if (record.screenRoot != record.listedOnScreen) {
        if (record.screenRoot)
            screenRoots_.insert(slot);
        else
            screenRoots_.erase(slot);
        record.listedOnScreen = record.screenRoot;
    }
    if (record.root && !record.screenRoot)
        rootIndex_.File(slot, origin, WorldRootReach(object, origin));
    else
        rootIndex_.Unfile(slot);
}

void DrawnObjects::AddParticleSystem(const ParticleSystem& system) {
    if (particleSlots_.contains(&system)) return;
    particleSlots_[&system] = particleSystems_.size();
    particleSystems_.push_back(&system);
}

void DrawnObjects::RemoveParticleSystem(const ParticleSystem& system) {
    const auto found = particleSlots_.find(&system);
    if (found == particleSlots_.end()) return;
    const std::size_t index = found->second;
    particleSlots_.erase(found);
    // The last system fills the gap, keeping the list dense: removing A from A, B, C leaves C, B,
    // with C's index now 0. When the removed one is itself last this must be skipped, or its
    // erased key would be put back.
    if (index + 1 != particleSystems_.size()) {
        particleSystems_[index] = particleSystems_.back();
        particleSlots_[particleSystems_[index]] = index;
    }
    particleSystems_.pop_back();
}

void DrawnObjects::CollectShapesNear(const CameraProjection& projection, std::vector<const Shape*>& shapes) {
    Ready();
    shapeIndex_.ForEachNear(projection, [&](int slot) {
        // Shapes are added after whatever the vector already holds; it is not cleared.
        const Record& record = records_[static_cast<std::size_t>(slot)];
        shapes.insert(shapes.end(), record.shapes.begin(), record.shapes.end());
    });
}

void DrawnObjects::CollectLiveParticleSystems(std::vector<const Component*>& systems) {
    Ready();
    // Both conditions are asked afresh on each call, as systems have no record to keep the answer.
    // The count comes first, so ancestors are walked only for systems with particles.
    for (const ParticleSystem* system : particleSystems_)
        if (system->ParticleCount() > 0 && !InScreenCanvas(system->Owner())) systems.push_back(system);
}

void DrawnObjects::CollectScreenRoots(std::vector<GameObject*>& roots) {
    Ready();
    for (const int slot : screenRoots_) roots.push_back(records_[static_cast<std::size_t>(slot)].object);
}

void DrawnObjects::CollectWorldRootsNear(const CameraProjection& projection, std::vector<GameObject*>& roots) {
    Ready();
    rootIndex_.ForEachNear(projection.WithoutFarPlane(),
                           [&](int slot) { roots.push_back(records_[static_cast<std::size_t>(slot)].object); });
}

void DrawnObjects::CollectWorldRoots(std::vector<GameObject*>& roots) {
    Ready();
    rootIndex_.ForEach([&](int slot) { roots.push_back(records_[static_cast<std::size_t>(slot)].object); });
}

int DrawnObjects::FiledShapeObjects() {
    // Brings the index up to date first, so changes still pending are counted too.
    Ready();
    return shapeIndex_.Count();
}

int DrawnObjects::FiledWorldRoots() {
    Ready();
    return rootIndex_.Count();
}

}  // namespace Engine
