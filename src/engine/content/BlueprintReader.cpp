/*
 * Checks the JSON of a scene or template and turns it into a Blueprint in two stages. Adding an
 * object records its source and path, reads its transform and component list, and then adds its
 * children depth first. Read afterwards converts the component fields, when the paths of all added
 * objects are known, so a reference may name an object that comes later. The source list and the
 * blueprint's object list grow together, and one index serves both. Problems found here end in a
 * ContentError that names the place.
 */
#include "engine/content/BlueprintReader.h"

#include "engine/core/ComponentTypes.h"

namespace Engine::Content {
namespace {

// Static because ReadComponents stores a pointer to it that is used later, in Read.
const Json& EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

}  // namespace

// Always throws, and callers rely on that: they go on to use the value without another check. The
// object must already be in sources_.
void BlueprintReader::FailAt(std::size_t object, const std::string& field, const std::string& problem) const {
    const ObjectSource& source = sources_[object];
    throw ContentError(source.file->display, templateKey_, source.display, field, problem);
}

// Returns -1 for an empty or unknown path. The empty path is caught first because a template's
// root is stored under it and would otherwise be found; "." is the way to name that root.
int BlueprintReader::FindObject(const std::string& path) const {
    if (path.empty()) return -1;
    if (InTemplate() && path == ".") return 0;
    auto it = byPath_.find(path);
    return it == byPath_.end() ? -1 : it->second;
}

std::string BlueprintReader::MissingObject(const std::string& path) const {
    if (path.empty()) return "an empty path names no object (null is no object)";
    if (InTemplate()) return "no object '" + path + "' below the template's root (\".\" is the root itself)";
    return "no object '" + path + "' in the scene";
}

// Errors are thrown directly here, since FailAt needs a source entry and this object has none yet.
void BlueprintReader::AddSceneObject(const SourceFile& file, const Json& json, std::size_t index) {
    std::string where = "objects[" + std::to_string(index) + "]";
    if (!json.is_object())
        throw ContentError(file.display, "", "", where, "expected an object, found " + DescribeJson(json));
    auto name = json.find("name");
    if (name == json.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        throw ContentError(file.display, "", "", where + ".name", "a scene object needs a name (a non-empty text)");
    AddObject(file, json, -1, name->get<std::string>());
}

void BlueprintReader::AddTemplateRoot(const SourceFile& file, const Json& json) {
    AddObject(file, json, -1, rootName_);
}

// Registers the object in both lists before reading its description, because ReadDescription
// reports errors through the one and writes into the other.
void BlueprintReader::AddObject(const SourceFile& file, const Json& json, int parent, std::string name) {
    std::size_t index = sources_.size();
    ObjectSource source{&file, "", "", {}, {}};
    if (parent >= 0) {
        // This reference points into sources_ and is used only before the push_back below, which
        // may move the entries.
        const std::string& above = sources_[static_cast<std::size_t>(parent)].path;
        // Paths leave out a template's root: under root R, the child Arm has path "Arm" and its
        // child Hand "Arm/Hand", while messages show "R/Arm/Hand".
        source.path = above.empty() ? name : above + "/" + name;
    } else if (!InTemplate()) {
        source.path = name;
    }
    source.display = InTemplate() ? (source.path.empty() ? rootName_ : rootName_ + "/" + source.path) : source.path;
    // emplace keeps an existing entry, so when siblings share a name, their path leads to the one
    // added first.
    byPath_.emplace(source.path, static_cast<int>(index));
    sources_.push_back(std::move(source));

    ObjectPlan plan;
    plan.name = std::move(name);
    plan.parent = parent;
    blueprint_.objects.push_back(std::move(plan));
    ReadDescription(index, json);
}

void BlueprintReader::ReadDescription(std::size_t index, const Json& json) {
    // Looks the plan up by index at each use, so no reference into the object list is held while
    // adding children makes it grow.
    auto plan = [this, index]() -> ObjectPlan& { return blueprint_.objects[index]; };
    for (auto& [key, value] : json.items()) {
        if (key == "name") {
            // The name is only checked here, as AddObject has already stored it. A template's root
            // keeps rootName_ whatever this key says.
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
                FailAt(index, key, "expected a non-empty text, found " + DescribeJson(value));
            // A slash separates the names in a path, so "A/B" as a name could not be told from B
            // below A.
            if (value.get_ref<const std::string&>().find('/') != std::string::npos)
                FailAt(index, key, "a name may not contain '/'");
        } else if (key == "position") {
            if (!ReadVector3(value, plan().position))
                FailAt(index, key, std::string("expected ") + kVector3Kind + ", found " + DescribeJson(value));
        } else if (key == "rotation") {
            Vector3 degrees{};
            float z = 0;
            // One number turns about z alone: 90 is read as (0, 0, 90).
            if (ReadFloat(value, z))
                degrees = {0, 0, z};
            else if (!ReadVector3(value, degrees))
                FailAt(index, key,
                       "expected Euler angles in degrees, [x, y, z] or one number for z, found " + DescribeJson(value));
            plan().rotation = Quaternion::Euler(degrees);
        } else if (key == "scale") {
            // One number scales all axes, so 2 gives (2, 2, 2). A pair leaves depth unscaled: [2,
            // 3] gives (2, 3, 1), with z set explicitly after the read.
            Vector3 scale{1, 1, 1};
            float uniform = 0;
            if (ReadFloat(value, uniform))
                scale = {uniform, uniform, uniform};
            else if (value.is_array() && value.size() == 2 && ReadVector3(value, scale))
                scale.z = 1;
            else if (!ReadVector3(value, scale))
                FailAt(index, key, "expected [x, y, z], [x, y] or one number, found " + DescribeJson(value));
            plan().scale = scale;
        } else if (key == "active") {
            if (!ReadBool(value, plan().active))
                FailAt(index, key, std::string("expected ") + kBoolKind + ", found " + DescribeJson(value));
        } else if (key == "components") {
            ReadComponents(index, value);
        } else if (key != "children") {
            FailAt(index, key,
                   "unknown key (an object has name, position, rotation, scale, active, components, children)");
        }
    }
    // Children last, so that every object's plan comes after its parent's.
    if (auto children = json.find("children"); children != json.end()) ReadChildren(index, *children);
}

void BlueprintReader::ReadComponents(std::size_t index, const Json& list) {
    // FailAt does not return, so the loop below sees only a list.
    if (!list.is_array()) FailAt(index, "components", "expected a list, found " + DescribeJson(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        std::string where = "components[" + std::to_string(i) + "]";
        if (!entry.is_object())
            FailAt(index, where, "expected {\"type\": ..., \"fields\": {...}}, found " + DescribeJson(entry));
        for (auto& [key, value] : entry.items())
            if (key != "type" && key != "fields")
                FailAt(index, where + "." + key, "unknown key (a component has type and fields)");
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string())
            FailAt(index, where + ".type", "a component needs its type's name");
        const ComponentType* found = FindComponentType(type->get_ref<const std::string&>());
        if (!found) FailAt(index, where + ".type", "unknown component type '" + type->get<std::string>() + "'");
        const Json* fields = &EmptyObject();
        if (auto given = entry.find("fields"); given != entry.end()) {
            if (!given->is_object())
                FailAt(index, where + ".fields", "expected an object of fields, found " + DescribeJson(*given));
            // Points into the caller's JSON, which must therefore stay alive and unchanged until
            // Read has finished.
            fields = &*given;
        }
        ObjectSource& source = sources_[index];
        // Field JSON, prototype and plan are appended together, so the same position in all three
        // lists means the same component; Read depends on this.
        source.componentFields.push_back(fields);
        // The prototype serves only to declare its fields while reading. BuildBlueprint makes new
        // components from the same factory.
        source.prototypes.push_back(found->factory());
        blueprint_.objects[index].components.push_back(ComponentPlan{found, {}});
        // BuildBlueprint reserves its component list by this total.
        ++blueprint_.componentCount;
    }
}

void BlueprintReader::ReadChildren(std::size_t index, const Json& list) {
    if (!list.is_array()) FailAt(index, "children", "expected a list of objects, found " + DescribeJson(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& child = list[i];
        std::string where = "children[" + std::to_string(i) + "]";
        if (!child.is_object()) FailAt(index, where, "expected an object, found " + DescribeJson(child));
        auto name = child.find("name");
        if (name == child.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
            FailAt(index, where + ".name", "a child needs a name (a non-empty text)");
        // Recursion adds the child's whole subtree before the next sibling. If A has children B
        // and D, and B has child C, the order is A, B, C, D.
        AddObject(*sources_[index].file, child, static_cast<int>(index), name->get<std::string>());
    }
}

Blueprint BlueprintReader::Read() {
    // Objects are no longer added at this stage, so references into both lists stay valid
    // throughout the loop.
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        current_ = i;
        ObjectSource& source = sources_[i];
        auto& components = blueprint_.objects[i].components;
        for (std::size_t k = 0; k < components.size(); ++k) {
            FieldReader reader(*this, *source.componentFields[k], components[k].type->name + ".");
            // The component's own DeclareFields drives the reading. BuildBlueprint calls it again
            // on the real component, so its visiting order has to be the same both times.
            source.prototypes[k]->DeclareFields(reader);
            // Has to follow DeclareFields, as the reader learns only from that visit which fields
            // the component has.
            reader.CheckEveryKeyUsed();
            components[k].fields = reader.TakePlan();
        }
    }
    // Moved out explicitly, since returning a member would copy it. The reader has no usable
    // blueprint afterwards, so Read works once.
    return std::move(blueprint_);
}

}  // namespace Engine::Content
