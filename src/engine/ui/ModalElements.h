#pragma once
// The engine's view of modal elements (platform/ui/Modal.h) for the input step.

#include "engine/ui/UILayout.h"

#include <vector>

namespace Engine {

class GameObject;
class Scene;

/// Whether a modal element of the scene is shown.
bool AnyModalShown(const Scene& scene);

/// The modal element drawn last among the placements, or nullptr when none is shown.
GameObject* TopmostModal(const std::vector<UIPlacement>& placements);

/// Whether `element` is the modal element or lies below it.
bool InsideModal(const GameObject& element, const GameObject& modal);

}  // namespace Engine
