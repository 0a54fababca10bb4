/*
 * Builds the stored blueprint into the given root, within the scene that root belongs to.
 */
#include "engine/content/JsonTemplate.h"

#include "engine/content/BlueprintBuilder.h"
#include "platform/GameObject.h"

namespace Engine::Content {

void JsonTemplate::Fill(GameObject& root) const { BuildBlueprint(blueprint_, root.OwnerScene(), &root); }

}  // namespace Engine::Content
