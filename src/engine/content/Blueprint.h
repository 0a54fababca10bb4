#pragma once
// Content after it has been read and checked: objects with their transforms and components, and every
// field value already converted and every reference already resolved to an index. Building a
// blueprint (BlueprintBuilder.h) needs no JSON, no name look-ups and no checks, which is what makes
// copying a template cheap.

#include "engine/core/ComponentTypes.h"
#include "platform/Math.h"
#include "platform/Template.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine::Content {

struct FieldEntry;
struct FieldValue;

/// The values of one component or record, in the order its DeclareFields visits them. Fields the
/// content leaves out have no entry and keep the value the code gives them.
using FieldPlan = std::vector<FieldEntry>;

/// An object of the same blueprint, by index; -1 for none.
struct ObjectLink {
    int object = -1;
};
/// The `component`-th component of an object of the same blueprint. A null component reference in
/// content gets no entry: the field stays empty, as a new component has it.
struct ComponentLink {
    int object = 0;
    int component = 0;
};
struct RecordValue {
    FieldPlan fields;
};
struct ListValue {
    std::vector<FieldValue> elements;
};

struct FieldValue {
    std::variant<bool, int, float, std::string, std::optional<std::string>, Vector2, Vector3, Color, TemplateRef,
                 ObjectLink, ComponentLink, RecordValue, ListValue>
        value;
};

struct FieldEntry {
    std::string name;
    FieldValue value;
};

struct ComponentPlan {
    const ComponentType* type = nullptr;
    FieldPlan fields;
};

struct ObjectPlan {
    std::string name;
    /// The parent's index; it always comes before its children. -1: the top of the blueprint.
    int parent = -1;
    Vector3 position{};
    Quaternion rotation{};
    Vector3 scale{1, 1, 1};
    bool active = true;
    std::vector<ComponentPlan> components;
};

/// A scene (several top-level objects) or a template (object 0 is the root, the only top-level one).
struct Blueprint {
    std::vector<ObjectPlan> objects;
    int componentCount = 0;
};

}  // namespace Engine::Content
