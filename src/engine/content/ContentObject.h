#pragma once
// One object of content once its base, if it has one, and the overrides written over it are applied:
// what a blueprint is made from (BlueprintReader). Fields stay JSON until the blueprint reads them.

#include "engine/content/JsonValues.h"
#include "engine/core/ComponentTypes.h"
#include "platform/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine::Content {

struct ContentComponent {
    const ComponentType* type = nullptr;
    /// Its fields: the file's own JSON, or a copy of a base's with overrides merged in.
    const Json* fields = nullptr;
    /// Where the component was written (ObjectTreeReader::Locate): what its paths are relative to.
    int layer = 0;
    const Json* entry = nullptr;  // its {"type", "fields"} entry, for messages
};

struct ContentObject {
    std::string name;
    Vector3 position{};
    Quaternion rotation{};
    Vector3 scale{1, 1, 1};
    bool active = true;
    std::vector<ContentComponent> components;
    std::vector<std::unique_ptr<ContentObject>> children;
    /// The description that last named the object (the instance's, for a base's root), for messages.
    int layer = 0;
    const Json* description = nullptr;
};

}  // namespace Engine::Content
