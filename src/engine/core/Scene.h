#pragma once
// The scene: owns every object, runs the frame. Engine-side; the game reaches it through the
// free functions of platform/Scene.h, which act on the current scene.
//
// The frame, in order (docs/frame.md):
//   1 input            the input hook: touches read, pointer events delivered to the UI
//   2 physics          fixed steps; contacts are delivered after the steps
//   3 Start            for components that became active since the last frame
//   4 Update           for every active, started component whose class has Update; components
//                      added during this step get theirs from the next frame on
//   5 routines         waits for seconds, the next frame or a condition resume
//   6 drawing          bodies posed for drawing, then the draw hook
//   7 end of frame     routines waiting for the end of the frame resume
//   8 removals         requested removals take effect; Refs to removed objects test empty

#include "engine/core/RoutineScheduler.h"
#include "platform/GameObject.h"
#include "platform/Template.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class DrawnObjects;
class PhysicsWorld;

struct FrameHooks {
    std::function<void()> input;  // step 1
    std::function<void()> draw;   // step 6
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene the platform functions act on: the one made current last (a new scene makes itself
    /// current; destroying it clears it).
    static Scene* Current();
    void MakeCurrent();

    /// Tears every object down as the destructor does (no callbacks run) and makes this scene what a
    /// new one is: no objects, time 0, no frames, routines, removals or calls waiting, and current.
    /// The frame hooks stay. Not during a frame.
    void Restart();

    /// The hidden object at the top; its children are the scene's top-level objects.
    GameObject& Root() { return *root_; }
    GameObject* Find(std::string_view path) const;

    GameObject& CreateObject(std::string name, GameObject* parent);
    GameObject& Instantiate(const Template& original, GameObject* parent, std::optional<Vector3> position = {},
                            std::optional<Quaternion> rotation = {});
    /// Gives `bare`, an object made by CreateObject that has no components or children yet, what
    /// Instantiate gives a new copy: the template's values, components and children, filled before
    /// any of them wakes. It keeps its place among its siblings. Throws std::logic_error for an
    /// object that is not bare.
    void MakeWhole(GameObject& bare, const Template& original, std::optional<Vector3> position = {},
                   std::optional<Quaternion> rotation = {});
    void Destroy(GameObject& object, double delaySeconds);

    /// Objects created while a Construction is alive are woken up (Awake, OnEnable) together when the
    /// outermost one ends, so that every value and reference is filled before any callback runs.
    class Construction {
    public:
        explicit Construction(Scene& scene);
        ~Construction();
        Construction(const Construction&) = delete;
        Construction& operator=(const Construction&) = delete;

    private:
        Scene& scene_;
    };

    void SetHooks(FrameHooks hooks) { hooks_ = std::move(hooks); }
    /// Runs one frame of deltaTime seconds of game time, bounded to [0, kMaxFrameStep]
    /// (engine/core/FrameStepCeiling.h): the frame covers, and the scene's time advances by, the
    /// bounded step.
    void RunFrame(float deltaTime);
    /// Runs one frame whose game time the caller's clock gives (a fixed step keeps frame count × step
    /// exact in double, where a sum of float steps would fall behind). deltaTime, bounded as above, is
    /// what the frame covers; a caller's clock moves by at most kMaxFrameStep a frame.
    void RunFrame(float deltaTime, double time);
    /// Runs `call` once the current frame has ended (after its removals), before the next one begins;
    /// asked outside a frame, at the end of the next one. Calls asked for meanwhile wait a frame more.
    void CallBetweenFrames(std::function<void()> call) { betweenFrames_.push_back(std::move(call)); }
    /// The application pause (true) or resume (false) notification, for every active component.
    void SendApplicationPause(bool paused);

    /// Game time is a sum of float frame steps: a time within this many seconds of another counts as
    /// reached, so that something due at 1.0 s does not wait a frame for a time that came out as 0.99999.
    static constexpr double kTimeTolerance = 1e-6;

    double Time() const { return time_; }
    float DeltaTime() const { return deltaTime_; }
    long FrameCount() const { return frameCount_; }
    /// True while a frame runs.
    bool InFrame() const { return inFrame_; }
    int ObjectCount() const { return objectCount_; }
    int ActiveComponentCount() const;

    RoutineScheduler& Routines() { return routines_; }
    PhysicsWorld& Physics() { return *physics_; }
    /// What draws, kept as components are enabled and disabled (engine/visuals/DrawnObjects.h).
    DrawnObjects& Drawn() { return *drawn_; }

    /// Runs a callback, turning an exception into a warning in the log: nothing throws through a frame.
    template <class Call>
    void Guard(const Component* component, const char* callback, Call&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            ReportFailure(component, callback, error);
        }
    }
    /// The warning of a callback that threw ("Update of Cloud on Clouds/Cloud failed: ...").
    static void ReportFailure(const Component* component, const char* callback, const std::exception& error);
    /// Active components whose class has Update: the ones the Update step walks.
    int UpdatingComponentCount() const { return static_cast<int>(updating_.size()) - updatingHoles_; }

    // Used by GameObject and Component.
    void ObjectCreated() { ++objectCount_; }
    void ObjectFreed() { --objectCount_; }
    void ActiveChanged(GameObject& object);
    void ComponentAttached(Component& component);
    /// The next place among siblings: later numbers come later in their parent's children.
    std::uint64_t NextSiblingOrder() { return ++siblingOrders_; }

private:
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    /// Leaves a hole in active_ and updating_ (so a walk in progress keeps its places), filled by
    /// CompactActive.
    void LeaveActiveList(Component& component);
    void EndConstruction();
    void RunPendingStarts();
    void RunUpdates();
    void ProcessRemovals();
    void RemoveNow(GameObject& object);
    void CallOnDestroy(GameObject& object);
    void MarkRemoved(GameObject& object);
    void CompactActive();

    std::unique_ptr<GameObject> root_;
    RoutineScheduler routines_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<DrawnObjects> drawn_;
    std::uint64_t siblingOrders_ = 0;
    FrameHooks hooks_;
    std::vector<std::function<void()>> betweenFrames_;

    std::vector<Component*> active_;  // enabled components; removed ones leave nullptr until compaction
    int activeHoles_ = 0;
    std::vector<Component*> updating_;  // the enabled ones whose class has Update, in the same order
    int updatingHoles_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> starting_;  // RunPendingStarts' batch, kept for its capacity
    std::vector<Ref<GameObject>> removals_;
    struct DelayedRemoval {
        double due;
        std::uint64_t order;  // when it was asked for: removals due together happen in this order
        Ref<GameObject> object;
    };
    // A heap by due time, soonest first, so a frame looks only at the removals that are due.
    std::vector<DelayedRemoval> delayedRemovals_;
    std::vector<DelayedRemoval> dueRemovals_;  // ProcessRemovals' batch, kept for its capacity
    std::uint64_t delayedRemovalsAsked_ = 0;
    static bool DueLater(const DelayedRemoval& a, const DelayedRemoval& b) {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }

    int constructionDepth_ = 0;
    std::vector<Ref<GameObject>> constructed_;

    double time_ = 0;
    float deltaTime_ = 0;
    long frameCount_ = 0;
    bool inFrame_ = false;
    int objectCount_ = 0;
};

}  // namespace Engine
