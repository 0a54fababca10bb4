#include "engine/core/Scene.h"

#include "engine/core/Access.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FrameStepCeiling.h"
#include "engine/core/LogSinks.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/visuals/DrawnObjects.h"
#include "platform/Log.h"

#include <algorithm>
#include <exception>
#include <new>
#include <stdexcept>

namespace Engine {

using detail::ComponentAccess;
using detail::GameObjectAccess;

namespace {
Scene* currentScene = nullptr;

// The children as they are now: callbacks run on them may add, remove or move children.
std::vector<GameObject*> ChildrenSnapshot(GameObject& object) {
    // A callback that destroys one of these children only queues its removal, so the raw pointers
    // outlive the walk. A child may have been moved or hidden meanwhile, which Activate and
    // Deactivate check again before using it.
    std::vector<GameObject*> children;
    for (auto& child : GameObjectAccess::Children(object)) children.push_back(child.get());
    return children;
}
}  // namespace

Scene* Scene::Current() { return currentScene; }
void Scene::MakeCurrent() { currentScene = this; }

Scene::Scene() : routines_(*this) {
    root_ = GameObjectAccess::Make(*this, "");
    drawn_ = std::make_unique<DrawnObjects>(*root_);
    GameObjectAccess::SetActiveInHierarchy(*root_, true);
    physics_ = std::make_unique<PhysicsWorld>(*this);
    MakeCurrent();
}

Scene::~Scene() {
    // Tearing down runs no callbacks: components may not rely on each other any more.
    physics_->Clear();
    MarkRemoved(*root_);
    // Freed here while the routines, the physics and the component lists still exist. Left to
    // member order, root_ is declared first and would go last, after all of them.
    root_.reset();
    // Another scene may have made itself current since; its pointer must stay.
    if (currentScene == this) currentScene = nullptr;
}

void Scene::Restart() {
    FrameHooks hooks = std::move(hooks_);
    // The runners and their hooks hold this scene by reference: it is made again in its own place.
    this->~Scene();
    new (this) Scene();
    hooks_ = std::move(hooks);
}

// Hooks and between-frames calls pass a null component and are reported as "the engine". So is a
// component already marked removed, whose owner is then not touched.
void Scene::ReportFailure(const Component* component, const char* callback, const std::exception& error) {
    std::string where = component && component->IsAlive()
                            ? ComponentTypeName(*component) + " on " + component->Owner().Path()
                            : std::string("the engine");
    Log::Warning(std::string(callback) + " of " + where + " failed: " + error.what());
}

GameObject* Scene::Find(std::string_view path) const { return root_->Find(path); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    GameObject* owner = parent ? parent : root_.get();
    auto object = GameObjectAccess::Make(*this, std::move(name));
    GameObject& created = *object;
    GameObjectAccess::SetParentPointer(created, owner);
    GameObjectAccess::SiblingOrder(created) = NextSiblingOrder();
    GameObjectAccess::Children(*owner).push_back(std::move(object));
    if (constructionDepth_ > 0) {
        GameObjectAccess::AwaitingWake(created) = true;
        if (!GameObjectAccess::AwaitingWake(*owner)) constructed_.emplace_back(created);
    } else {
        ActiveChanged(created);
    }
    return created;
}

GameObject& Scene::Instantiate(const Template& original, GameObject* parent, std::optional<Vector3> position,
                               std::optional<Quaternion> rotation) {
    // Declared first so that it ends last: position and rotation are set before Awake can run.
    // Unless an outer Construction is alive, the copy has been woken by the time the caller gets
    // the reference.
    Construction construction(*this);
    GameObject& copy = CreateObject(original.Name(), parent);
    original.Fill(copy);
    if (position) copy.SetPosition(*position);
    if (rotation) copy.SetRotation(*rotation);
    return copy;
}

void Scene::MakeWhole(GameObject& bare, const Template& original, std::optional<Vector3> position,
                      std::optional<Quaternion> rotation) {
    if (bare.ComponentCount() > 0 || bare.ChildCount() > 0)
        throw std::logic_error("MakeWhole was given an object that has components or children: " + bare.Path());
    Construction construction(*this);
    // As a new copy: not active until the construction ends, so that nothing wakes half filled. With
    // neither components nor children, taking the bare object out of the hierarchy calls nothing.
    if (bare.ActiveInHierarchy()) Deactivate(bare);
    GameObjectAccess::AwaitingWake(bare) = true;
    GameObject* parent = bare.Parent();
    if (!parent || !GameObjectAccess::AwaitingWake(*parent)) constructed_.emplace_back(bare);
    original.Fill(bare);
    if (position) bare.SetPosition(*position);
    if (rotation) bare.SetRotation(*rotation);
}

// A delay of zero or less queues the object for the next removal step; a positive one sets a due
// time, so 0.5 asked at time 2.0 is due at 2.5. The root is refused, which lets RemoveNow count on
// a parent.
void Scene::Destroy(GameObject& object, double delaySeconds) {
    if (&object == root_.get()) return;
    if (delaySeconds > 0) {
        delayedRemovals_.push_back({time_ + delaySeconds, delayedRemovalsAsked_++, Ref<GameObject>(object)});
        std::push_heap(delayedRemovals_.begin(), delayedRemovals_.end(), DueLater);
        return;
    }
    // A second request changes nothing. Delayed requests do not set this mark, so an object
    // waiting for its delay can still be destroyed at once; its later entry then finds an empty
    // Ref.
    if (GameObjectAccess::Removing(object)) return;
    GameObjectAccess::Removing(object) = true;
    removals_.emplace_back(object);
}

Scene::Construction::Construction(Scene& scene) : scene_(scene) { ++scene_.constructionDepth_; }
Scene::Construction::~Construction() {
    // The depth is already zero when the waking starts, so objects that an Awake creates without a
    // Construction of its own wake immediately.
    if (--scene_.constructionDepth_ == 0) scene_.EndConstruction();
}

void Scene::EndConstruction() {
    // Taken out before any callback runs: an Awake that instantiates something comes back into
    // this function and fills constructed_ anew, which would upset a loop over the member itself.
    auto roots = std::move(constructed_);
    constructed_.clear();
    for (auto& ref : roots) {
        GameObject* object = ref.Get();
        if (!object) continue;
        // Clear the mark on the whole tree first, then wake it from the top.
        std::vector<GameObject*> stack{object};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            // ActiveChanged and Activate pass over marked objects, so a mark left on a descendant
            // would keep it asleep.
            GameObjectAccess::AwaitingWake(*o) = false;
            for (auto& child : GameObjectAccess::Children(*o)) stack.push_back(child.get());
        }
        ActiveChanged(*object);
    }
}

// Compares what the object should be with what it is and acts on a difference, so calling it again
// without a change does nothing. An object without a parent counts as having an active one.
void Scene::ActiveChanged(GameObject& object) {
    if (GameObjectAccess::AwaitingWake(object)) return;
    GameObject* parent = object.Parent();
    bool parentActive = parent ? parent->ActiveInHierarchy() : true;
    bool shouldBeActive = object.ActiveSelf() && parentActive;
    if (shouldBeActive && !object.ActiveInHierarchy())
        Activate(object);
    else if (!shouldBeActive && object.ActiveInHierarchy())
        Deactivate(object);
}

void Scene::ComponentAttached(Component& component) {
    GameObject& owner = component.Owner();
    if (!GameObjectAccess::AwaitingWake(owner) && owner.ActiveInHierarchy()) EnableComponent(component);
}

void Scene::Activate(GameObject& object) {
    GameObjectAccess::SetActiveInHierarchy(object, true);
    auto& components = GameObjectAccess::Components(object);
    // By index, with the size read again on each pass, because Awake or OnEnable may attach
    // components to this object. ComponentAttached has enabled those by then, and EnableComponent
    // returns early for them.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!object.ActiveInHierarchy()) return;  // a callback hid the object again
        EnableComponent(*components[i]);
    }
    for (GameObject* child : ChildrenSnapshot(object)) {
        if (!object.ActiveInHierarchy()) return;
        // Earlier callbacks may have moved this child elsewhere, hidden it or activated it
        // already.
        if (GameObjectAccess::ParentPointer(*child) == &object && child->ActiveSelf() && !child->ActiveInHierarchy() &&
            !GameObjectAccess::AwaitingWake(*child))
            Activate(*child);
    }
}

// Clears the flag before any OnDisable, which also makes an Activate still looping over this
// object stop. ActiveSelf is not written, so children that were active by themselves return with
// their parent.
void Scene::Deactivate(GameObject& object) {
    GameObjectAccess::SetActiveInHierarchy(object, false);
    auto& components = GameObjectAccess::Components(object);
    for (std::size_t i = 0; i < components.size(); ++i) DisableComponent(*components[i]);
    for (GameObject* child : ChildrenSnapshot(object))
        if (GameObjectAccess::ParentPointer(*child) == &object && child->ActiveInHierarchy()) Deactivate(*child);
}

void Scene::EnableComponent(Component& component) {
    if (ComponentAccess::EnabledInScene(component) || !component.IsAlive()) return;
    if (!ComponentAccess::Awoken(component)) {
        ComponentAccess::Awoken(component) = true;
        Guard(&component, "Awake", [&] { component.Awake(); });
        if (!component.Owner().ActiveInHierarchy()) return;
    }
    ComponentAccess::EnabledInScene(component) = true;
    ComponentAccess::ActiveSlot(component) = static_cast<int>(active_.size());
    active_.push_back(&component);
    if (ComponentAccess::HasUpdate(component)) {
        ComponentAccess::UpdateSlot(component) = static_cast<int>(updating_.size());
        updating_.push_back(&component);
    }
    if (!ComponentAccess::Started(component)) pendingStart_.emplace_back(component);
    drawn_->ComponentEnabled(component);
    Guard(&component, "OnEnable", [&] { component.OnEnable(); });
}

void Scene::DisableComponent(Component& component) {
    if (!ComponentAccess::EnabledInScene(component)) return;
    ComponentAccess::EnabledInScene(component) = false;
    LeaveActiveList(component);
    drawn_->ComponentDisabled(component);
    Guard(&component, "OnDisable", [&] { component.OnDisable(); });
    routines_.StopAll(component);
}

// A slot of -1 means not listed, so a repeated call is harmless; MarkRemoved relies on this for
// components that were disabled before.
void Scene::LeaveActiveList(Component& component) {
    if (int& slot = ComponentAccess::ActiveSlot(component); slot >= 0) {
        active_[static_cast<std::size_t>(slot)] = nullptr;
        ++activeHoles_;
        slot = -1;
    }
    if (int& slot = ComponentAccess::UpdateSlot(component); slot >= 0) {
        updating_[static_cast<std::size_t>(slot)] = nullptr;
        ++updatingHoles_;
        slot = -1;
    }
}

int Scene::ActiveComponentCount() const { return static_cast<int>(active_.size()) - activeHoles_; }

void Scene::RunFrame(float deltaTime) {
    const float step = BoundFrameStep(deltaTime);
    RunFrame(step, frameCount_ > 0 ? time_ + step : 0.0);
}

void Scene::RunFrame(float deltaTime, double time) {
    MakeCurrent();
    time_ = time;
    deltaTime_ = BoundFrameStep(deltaTime);
    ++frameCount_;
    inFrame_ = true;

    if (hooks_.input) Guard(nullptr, "Input", hooks_.input);
    physics_->Step(deltaTime_);
    RunPendingStarts();
    RunUpdates();
    routines_.ResumeDue();
    physics_->PoseForDrawing();
    if (hooks_.draw) Guard(nullptr, "Drawing", hooks_.draw);
    routines_.ResumeEndOfFrame();
    ProcessRemovals();
    CompactActive();

    inFrame_ = false;
    auto betweenFrames = std::move(betweenFrames_);
    betweenFrames_.clear();
    for (auto& call : betweenFrames) Guard(nullptr, "Between frames", call);
}

void Scene::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    starting_.swap(pendingStart_);  // Start may enable more components: they wait for the next frame
    for (auto& ref : starting_) {
        Component* component = ref.Get();
        if (!component || ComponentAccess::Started(*component)) continue;
        // Not active any more: it is queued again when it is next enabled.
        if (!ComponentAccess::EnabledInScene(*component)) continue;
        // Set before Start runs, so a Start that throws is not repeated and the component still
        // gets its Update, beginning with this frame.
        ComponentAccess::Started(*component) = true;
        Guard(component, "Start", [&] { component->Start(); });
    }
    starting_.clear();
}

void Scene::RunUpdates() {
    // Components enabled during this walk are appended and wait for the next frame. One guard for
    // the walk: a component that throws is reported and the walk goes on after it.
    const std::size_t count = updating_.size();
    // Kept outside the try so that the place survives an exception: if entry 3 throws, the walk
    // resumes at 4. Entries are only emptied or appended until CompactActive, so indices stay
    // valid.
    std::size_t next = 0;
    while (next < count) {
        Component* current = nullptr;
        try {
            for (; next < count; ++next) {
                current = updating_[next];
                if (current && ComponentAccess::Started(*current)) current->Update();
            }
        } catch (const std::exception& error) {
            ReportFailure(current, "Update", error);
            ++next;
        }
    }
}

void Scene::SendApplicationPause(bool paused) {
    // Only the classes that have the callback are asked: a list of every enabled component would be
    // a reference to each of them, megabytes on a long row, at every pause.
    std::vector<Ref<Component>> receivers;
    for (Component* component : active_)
        if (component && ComponentAccess::HearsPause(*component)) receivers.emplace_back(component);
    for (auto& ref : receivers) {
        Component* component = ref.Get();
        if (!component || !ComponentAccess::EnabledInScene(*component)) continue;
        Guard(component, "OnApplicationPause", [&] { component->OnApplicationPause(paused); });
    }
    // A paused game may be ended without another word (a phone's app in the background).
    if (paused) LogSinks::Flush();
}

void Scene::ProcessRemovals() {
    dueRemovals_.clear();
    while (!delayedRemovals_.empty() && delayedRemovals_.front().due <= time_ + kTimeTolerance) {
        std::pop_heap(delayedRemovals_.begin(), delayedRemovals_.end(), DueLater);
        dueRemovals_.push_back(std::move(delayedRemovals_.back()));
        delayedRemovals_.pop_back();
    }
    // The heap yields them by due time, but removals due in the same frame go in the order asked:
    // one asked first for 1.05 precedes one asked later for 1.02 in a frame at 1.1.
    std::sort(dueRemovals_.begin(), dueRemovals_.end(),
              [](const DelayedRemoval& a, const DelayedRemoval& b) { return a.order < b.order; });
    for (auto& removal : dueRemovals_)
        if (GameObject* object = removal.object.Get()) Destroy(*object, 0);
    dueRemovals_.clear();
    // OnDestroy may ask for more removals; they take effect in this same step.
    while (!removals_.empty()) {
        // A batch may hold both an object and its ancestor; once the ancestor is removed the
        // other's Ref is empty and it is skipped.
        auto batch = std::move(removals_);
        removals_.clear();
        for (auto& ref : batch)
            if (GameObject* object = ref.Get()) RemoveNow(*object);
    }
}

// The order matters: OnDisable and OnDestroy run while the object is still whole and in the tree,
// then it is marked removed, and finally it is unlinked and freed.
void Scene::RemoveNow(GameObject& object) {
    if (object.ActiveInHierarchy()) Deactivate(object);
    CallOnDestroy(object);
    if (!object.IsAlive()) return;  // removed with an ancestor during OnDestroy
    MarkRemoved(object);
    GameObject* parent = GameObjectAccess::ParentPointer(object);
    auto& siblings = GameObjectAccess::Children(*parent);
    // From the back: most removals are of short-lived objects, made late among many siblings.
    auto found = std::find_if(siblings.rbegin(), siblings.rend(), [&](auto& c) { return c.get() == &object; });
    if (found != siblings.rend()) {
        // A reverse iterator's base() lies one past its element, hence the extra step: for index
        // 2, found.base() is 3 and this gives 2.
        auto it = std::next(found).base();
        // Holds the object past the erase, so its destructor runs when the sibling list is
        // consistent again.
        std::unique_ptr<GameObject> freed = std::move(*it);
        siblings.erase(it);
    }
}

// Parents hear before their children. Components that were never awoken, such as those of an
// object hidden since its creation, get no OnDestroy.
void Scene::CallOnDestroy(GameObject& object) {
    auto& components = GameObjectAccess::Components(object);
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (ComponentAccess::Awoken(component)) Guard(&component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    for (GameObject* child : ChildrenSnapshot(object)) CallOnDestroy(*child);
}

void Scene::MarkRemoved(GameObject& object) {
    // No callbacks here: removal has run OnDisable and OnDestroy already, and tearing the scene
    // down runs none.
    for (auto& component : GameObjectAccess::Components(object)) {
        LeaveActiveList(*component);
        if (ComponentAccess::EnabledInScene(*component)) drawn_->ComponentDisabled(*component);
        ComponentAccess::EnabledInScene(*component) = false;
        routines_.StopAll(*component);
        ComponentAccess::MarkRemoved(*component);
    }
    for (auto& child : GameObjectAccess::Children(object)) MarkRemoved(*child);
    GameObjectAccess::MarkRemoved(object);
}

void Scene::CompactActive() {
    // Holes cost the walks little: closing them only once they are a quarter of a list keeps the
    // cost of a removal from growing with the number of components.
    if (activeHoles_ > 0 && static_cast<std::size_t>(activeHoles_) * 4 >= active_.size()) {
        // Erasing shifts the entries, so the slots must be renumbered at once or LeaveActiveList
        // would empty another component's place. With 40 entries, 9 holes are left alone and 10
        // are closed.
        std::erase(active_, nullptr);
        for (std::size_t i = 0; i < active_.size(); ++i) ComponentAccess::ActiveSlot(*active_[i]) = static_cast<int>(i);
        activeHoles_ = 0;
    }
    if (updatingHoles_ > 0 && static_cast<std::size_t>(updatingHoles_) * 4 >= updating_.size()) {
        std::erase(updating_, nullptr);
        for (std::size_t i = 0; i < updating_.size(); ++i)
            ComponentAccess::UpdateSlot(*updating_[i]) = static_cast<int>(i);
        updatingHoles_ = 0;
    }
}

}  // namespace Engine
