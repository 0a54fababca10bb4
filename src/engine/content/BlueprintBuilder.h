#pragma once
// Turns a blueprint into scene objects.

#include "engine/content/Blueprint.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Engine::Content {

/// Creates the blueprint's objects and components and fills every field. The caller holds a
/// Scene::Construction, so no Awake runs before the last reference is filled.
/// `root`: for a template, the copy that Instantiate made; it takes object 0's transform, flag and
/// components. nullptr for a scene: the top-level objects go to the top of the scene.
void BuildBlueprint(const Blueprint& blueprint, Scene& scene, GameObject* root);

}  // namespace Engine::Content
