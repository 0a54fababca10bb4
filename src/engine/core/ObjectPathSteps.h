#pragma once
// The steps of an object path (GameObject::Path, GameObject::Find): the names from the top of the
// scene joined by "/". Siblings of the same name are told apart by an index counted from 1 in the
// order of their parent's children: the first keeps its bare name, the others carry "[2]", "[3]" …
// ("HangarSpawnPoint/Hangar", "HangarSpawnPoint/Hangar[2]"). "Hangar[1]" also names the first.
// Objects already removed do not count.

#include <string>
#include <string_view>

namespace Engine {

class GameObject;

/// The step naming the index-th object called `name` among its siblings.
std::string PathStep(const std::string& name, int index);

/// Which of its parent's living children of its name `child` is, from 1.
int SameNameIndex(const GameObject& parent, const GameObject& child);

/// The living child of `parent` that `step` names, or nullptr. A child whose name is the whole
/// step is taken first, so a name that itself ends in "[n]" is still found.
const GameObject* FindChildByStep(const GameObject& parent, std::string_view step);

}  // namespace Engine
