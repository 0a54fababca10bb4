#pragma once
// What the scene draws, kept as components are enabled and disabled (the scene tells it), so that
// drawing a frame finds it without walking the scene and looks only at what may be in the view:
// the objects with shapes, the particle systems, and the roots of the user interface (an object
// with a canvas or an element with none above it, as platform/ui/Canvas.h has them).
//
// Objects with shapes are filed by the ball their shapes can reach (engine/visuals/ShapeReach.h),
// roots of world canvases by a ball that holds their rectangle grown by its width and height on
// every side (what the drawing's layout keeps), both along x (engine/visuals/XBucketIndex.h). An
// object that moves, or whose ancestor moves, tells the index (its world transform going stale),
// which files it again before the next look; so does an object whose parent changes, and every
// object below one that gains or loses its last element or canvas.
//
// The lists are made at the first look, from a walk of the scene, and kept from then on: a scene
// that is never drawn (headless) pays nothing for them.
//
// Objects inside a screen canvas are the user interface's: their shapes are filed nowhere. Sizes,
// offsets and points of shapes are read when the object is first filed after a shape of it is
// enabled or disabled; the rectangle, canvas and scale of a world root whenever it is filed. Set
// them before the object is next drawn (as content does, before it is shown).

#include "engine/visuals/XBucketIndex.h"
#include "platform/Math.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Engine {

class CameraProjection;
class Component;
class GameObject;
class ParticleSystem;
class Shape;

class DrawnObjects {
public:
    /// `root`: the scene's root, walked once at the first look.
    explicit DrawnObjects(GameObject& root);

    void ComponentEnabled(Component& component);
    void ComponentDisabled(Component& component);
    /// The object's world transform went stale: it or an ancestor moved.
    void ObjectMoved(GameObject& object);
    /// The object was put under another parent.
    void ParentChanged(GameObject& object);

    /// Adds the enabled shapes of the objects whose ball may meet the view, in no particular order.
    /// Objects wholly beyond an edge of the view are not looked at, but for the wide ones.
    void CollectShapesNear(const CameraProjection& projection, std::vector<const Shape*>& shapes);
    /// Adds the enabled particle systems that have particles, outside screen canvases, in no
    /// particular order. Effects are short-lived and made only near the view: they are not filed.
    void CollectLiveParticleSystems(std::vector<const Component*>& systems);
    /// Adds the roots of the user interface with a screen canvas, in no particular order.
    void CollectScreenRoots(std::vector<GameObject*>& roots);
    /// Adds the roots of world canvases (and of elements outside any canvas) whose ball may meet the
    /// view, the far plane left aside, in no particular order. Only for a camera looking along +z:
    /// the screen rectangle of a turned one's is not its world rectangle's.
    void CollectWorldRootsNear(const CameraProjection& projection, std::vector<GameObject*>& roots);
    /// Adds every root of a world canvas (and of elements outside any canvas).
    void CollectWorldRoots(std::vector<GameObject*>& roots);

    /// Seams for tests: what is filed, and how many filed objects the last collections looked at.
    int FiledShapeObjects();
    int FiledWorldRoots();
    int ShapeObjectsLookedAt() const { return shapeIndex_.LookedAt(); }
    int WorldRootsLookedAt() const { return rootIndex_.LookedAt(); }
    /// How many times objects have been filed, since the scene began (moves, changes, new ones).
    long FilingsSoFar() const { return filings_; }
    /// Entries of the list of objects to file before the next look.
    std::size_t PendingEntries() const { return pending_.size(); }

private:
    struct Record {
        GameObject* object = nullptr;  // nullptr: a free record
        std::vector<const Shape*> shapes;
        float localReach = 0;        // the largest of the shapes', taken when they last changed
        bool shapesChanged = false;  // localReach to be taken again
        int elements = 0;          // enabled canvases, rectangles, graphics and buttons
        bool pending = false;      // to be filed again before the next look
        bool placeChanged = true;  // inside a screen canvas and being a root to be asked again
        bool inScreenCanvas = false;
        bool root = false;        // an element with no element above it
        bool screenRoot = false;  // a root with a screen canvas
        bool listedOnScreen = false;  // in screenRoots_
    };

    /// Makes the lists at the first look; files what is pending.
    void Ready();
    void WakeUp();
    Record& RecordOf(GameObject& object);
    void FreeIfEmpty(int slot);
    void MarkPending(int slot, bool placeChanged);
    /// Every record at or below `object` is filed again and asks where it stands again.
    void MarkSubtreePlaceChanged(GameObject& object);
    bool HasElementAbove(const GameObject& object) const;
    void FilePending();
    void File(int slot);
    void ElementsChanged(Component& component, int change);
    void AddParticleSystem(const ParticleSystem& system);
    void RemoveParticleSystem(const ParticleSystem& system);

    GameObject& root_;
    bool awake_ = false;
    std::vector<Record> records_;  // by the slot the object keeps
    std::vector<int> freeSlots_;
    std::vector<int> pending_;
    XBucketIndex shapeIndex_;
    XBucketIndex rootIndex_;
    std::unordered_set<int> screenRoots_;  // slots
    std::vector<const ParticleSystem*> particleSystems_;
    std::unordered_map<const ParticleSystem*, std::size_t> particleSlots_;
    long filings_ = 0;
};

}  // namespace Engine
