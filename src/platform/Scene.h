#pragma once
// The scene facilities the game calls: creating, copying and removing objects, finding them.
// They act on the running scene.

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Notification.h"
#include "platform/PerGame.h"
#include "platform/Template.h"

#include <string>
#include <string_view>

namespace Engine {

/// A new empty object, shown, under `parent` (nullptr: the top of the scene).
GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

/// A copy of the template as the last child of `parent`, keeping the template's local transform.
GameObject& Instantiate(const TemplateRef& original, GameObject& parent);
/// A copy of the template at the top of the scene at a world position and rotation.
GameObject& Instantiate(const TemplateRef& original, Vector3 position, Quaternion rotation = {});
/// A copy at a world position, as a child of `parent`.
GameObject& Instantiate(const TemplateRef& original, Vector3 position, Quaternion rotation, GameObject& parent);
/// Makes `bare` (an object from CreateObject without components or children) what the second
/// Instantiate above makes: the template's copy at a world position and rotation, in the place among
/// its siblings that `bare` already has. Something kept light far from the view is made whole so.
void MakeWhole(GameObject& bare, const TemplateRef& original, Vector3 position, Quaternion rotation = {});

/// Raised before something reads the whole scene at once (the scene report): whatever is kept light
/// far from the view is made whole in its handlers.
extern PerGame<Notification> WholeSceneAsked;

/// Asks for the object (with its children) to be removed. Removal takes effect at the end of the
/// frame in which the delay has run out; until then the object goes on working, and from then on
/// every Ref to it tests empty.
void Destroy(GameObject& object, float delaySeconds = 0);

/// An object by its path from the top of the scene, e.g. "Canvas/LoadingPanel"; nullptr if none.
GameObject* FindObject(std::string_view path);

}  // namespace Engine
