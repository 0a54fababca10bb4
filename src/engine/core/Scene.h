#pragma once
// The scene: owns every object, runs the frame. Engine-side; the game reaches it through the
// free functions of platform/Scene.h, which act on the current scene.
//
// The frame, in order (docs/frame.md):
//   1 input            the input hook: touches read, pointer events delivered to the UI
//   2 physics          fixed steps; contacts are delivered after the steps
//   3 Start            for components that became active since the last frame
//   4 Update           for every active, started component; components added during this step
//                      get theirs from the next frame on
//   5 routines         waits for seconds, the next frame or a condition resume
//   6 drawing          bodies posed for drawing, then the draw hook
//   7 end of frame     routines waiting for the end of the frame resume
//   8 removals         requested removals take effect; Refs to removed objects test empty

#include "engine/core/RoutineScheduler.h"
#include "platform/GameObject.h"
#include "platform/Template.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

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

    /// The hidden object at the top; its children are the scene's top-level objects.
    GameObject& Root() { return *root_; }
    GameObject* Find(std::string_view path) const;

    GameObject& CreateObject(std::string name, GameObject* parent);
    GameObject& Instantiate(const Template& original, GameObject* parent, std::optional<Vector3> position = {},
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
    /// Runs one frame of deltaTime seconds of game time.
    void RunFrame(float deltaTime);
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

    /// Runs a callback, turning an exception into a warning in the log: nothing throws through a frame.
    void Guard(const Component* component, const char* callback, const std::function<void()>& call);

    // Used by GameObject and Component.
    void ObjectCreated() { ++objectCount_; }
    void ObjectFreed() { --objectCount_; }
    void ActiveChanged(GameObject& object);
    void ComponentAttached(Component& component);

private:
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    /// Leaves a hole in active_ (so a walk of it in progress keeps its places), filled by CompactActive.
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
    FrameHooks hooks_;

    std::vector<Component*> active_;  // enabled components; removed ones leave nullptr until compaction
    int activeHoles_ = 0;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> removals_;
    struct DelayedRemoval {
        double due;
        Ref<GameObject> object;
    };
    std::vector<DelayedRemoval> delayedRemovals_;

    int constructionDepth_ = 0;
    std::vector<Ref<GameObject>> constructed_;

    double time_ = 0;
    float deltaTime_ = 0;
    long frameCount_ = 0;
    bool inFrame_ = false;
    int objectCount_ = 0;
};

}  // namespace Engine
