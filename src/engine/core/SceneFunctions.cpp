// The platform's scene functions, acting on the current scene.
#include "engine/core/Scene.h"
#include "platform/Scene.h"

#include <stdexcept>

namespace Engine {
namespace {
// Looked up anew at each call, because the current scene can change or be cleared when it is
// destroyed.
Scene& Running() {
    Scene* scene = Scene::Current();
    if (!scene) throw std::logic_error("no scene is running");
    return *scene;
}
// Tests the reference before it is dereferenced, so an empty one throws before any object is
// created or filled.
const Template& Original(const TemplateRef& original) {
    if (!original) throw MissingReference("Instantiate was given an empty template reference");
    return *original;
}
}  // namespace

// A parent decides the scene, even when another one is current; without a parent the object goes
// under the current scene's root.
GameObject& CreateObject(std::string name, GameObject* parent) {
    return parent ? parent->OwnerScene().CreateObject(std::move(name), parent)
                  : Running().CreateObject(std::move(name), nullptr);
}

GameObject& Instantiate(const TemplateRef& original, GameObject& parent) {
    return parent.OwnerScene().Instantiate(Original(original), &parent);
}

// Both values are set after the template is filled in but before the copy wakes, so Awake already
// sees them.
GameObject& Instantiate(const TemplateRef& original, Vector3 position, Quaternion rotation) {
    return Running().Instantiate(Original(original), nullptr, position, rotation);
}

GameObject& Instantiate(const TemplateRef& original, Vector3 position, Quaternion rotation, GameObject& parent) {
    return parent.OwnerScene().Instantiate(Original(original), &parent, position, rotation);
}

void MakeWhole(GameObject& bare, const TemplateRef& original, Vector3 position, Quaternion rotation) {
    bare.OwnerScene().MakeWhole(bare, Original(original), position, rotation);
}

PerGame<Notification> WholeSceneAsked;

// With no positive delay the object lives on until the frame's removal step; at time 2.0, a delay
// of 0.5 makes it due at 2.5.
void Destroy(GameObject& object, float delaySeconds) { object.OwnerScene().Destroy(object, delaySeconds); }

GameObject* FindObject(std::string_view path) { return Running().Find(path); }

}  // namespace Engine
