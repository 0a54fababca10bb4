#pragma once
// Scene order: the order in which a walk of the scene from the top meets components, each object's
// own components (in the order they were added) before anything of its children, and children in
// the order they were put under their parent. What draws at the same depth and sorting order is
// drawn in it.

#include "platform/Component.h"
#include "platform/GameObject.h"

#include <vector>

namespace Engine {

/// Puts components of one scene into scene order. Costs a walk up from each component's object to
/// the top of the scene: nothing else of the scene is looked at.
void SortInSceneOrder(std::vector<const Component*>& components);
/// Puts objects of one scene into scene order (an object before its children).
void SortInSceneOrder(std::vector<GameObject*>& objects);

}  // namespace Engine
