/*
 * Builds trees of ContentObjects from JSON, with bases resolved and overrides merged, and
 * remembers where merged values were written. Read handles one object: it reads the base first,
 * recursively and in a scope of its own, maps the base's objects by path, then has Apply write the
 * instance's keys over the result. Merged fields and stepped copies live in merged_, components
 * point at them, and origins_ ties them back to the file values that messages name. Once the tops
 * are read, Finish fills scope 0, which Find can then search, and checks sibling names on the
 * finished trees.
 */
#include "engine/content/ObjectTreeReader.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

namespace Engine::Content {
namespace {

const Json& EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// Whether `over`, written over `base`, changes it part by part rather than replacing it: a record over
// a record (by key), or an object of element indices over a list ({"1": ...} changes the second).
bool MergesInto(const Json& base, const Json& over) {
    return over.is_object() && (base.is_object() || base.is_array());
}

// The element of a list of `size` that `key` names ("0", "1", ...), or nothing.
std::optional<std::size_t> ElementIndex(const std::string& key, std::size_t size) {
    // Nine digits at most keep the number below 1,000,000,000, so stoul can't overflow. Refusing a
    // leading zero leaves one spelling per index, which RecordMerge relies on when it looks an
    // element up by std::to_string(i).
    if (key.empty() || key.size() > 9 || (key.size() > 1 && key[0] == '0') ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::size_t index = std::stoul(key);
    if (index >= size) return std::nullopt;
    return index;
}

// A copy of `base` with `over` written over it: records merge key by key, a list's elements by index,
// any other value replaces. The indices are checked beforehand (CheckElementKeys).
Json Merged(const Json& base, const Json& over) {
    if (!MergesInto(base, over)) return over;
    // For example, {"size": {"1": 4}, "drag": 2} over {"size": [1, 2], "mass": 5} gives size [1,
    // 4] by way of the recursion, keeps mass 5 from this copy, and adds drag as written.
    Json result = base;
    for (auto& [key, value] : over.items()) {
        if (base.is_array()) {
            const std::size_t index = *ElementIndex(key, base.size());
            result[index] = Merged(base[index], value);
        } else {
            auto known = result.find(key);
            result[key] = known != result.end() ? Merged(*known, value) : value;
        }
    }
    return result;
}

bool IsNumberOrNumbers(const Json& value) {
    if (value.is_number()) return true;
    return value.is_array() && !value.empty() &&
           std::all_of(value.begin(), value.end(), [](const Json& element) { return element.is_number(); });
}

// `first` advanced `times` steps: numbers, or lists of numbers element by element. Whole numbers stay
// whole; others are added in double precision, as the file's own numbers are read.
Json Stepped(const Json& first, const Json& step, int times) {
    // `step` needs the shape of `first`, since their elements are paired by index: [0, 10] with
    // [1, 5] after 2 steps is [2, 20].
    if (first.is_array()) {
        Json result = Json::array();
        for (std::size_t i = 0; i < first.size(); ++i) result.push_back(Stepped(first[i], step[i], times));
        return result;
    }
    // Both must be whole for the integer path: 10 with step 3 after 2 steps is 16, while 1 with
    // step 0.5 after 3 steps is 2.5.
    if (first.is_number_integer() && step.is_number_integer())
        return first.get<std::int64_t>() + times * step.get<std::int64_t>();
    return first.get<double>() + times * step.get<double>();
}

constexpr const char* kPlainKeys = "name, position, rotation, scale, active, components, children";
constexpr const char* kPlacedOnly =
    "only a child or a component that an instance adds to its template's objects is placed among theirs";

}  // namespace

// Tells Apply's key loop which keys to pass over because another step reads them, and so also
// which kinds may have them: a false here ends in FailUnknownKey.
bool ObjectTreeReader::ReadLater(const std::string& key, Kind kind, bool added) {
    if (key == "components" || key == "children") return true;
    if (key == "before") return added;  // read by the parent, which places the object
    if (key == "fields") return kind != Kind::Plain;
    return (key == "override" || key == "base") && kind == Kind::Instance;
}

void ObjectTreeReader::FailUnknownKey(int layer, const Json& value, const std::string& display, const std::string& key,
                                      Kind kind) const {
    if (key == "before") Fail(layer, value, display, key, kPlacedOnly);
    if (kind == Kind::Plain && (key == "fields" || key == "override"))
        Fail(layer, value, display, key,
             "only an object with a base overrides (an object's own fields are given in components)");
    if (kind == Kind::Plain)
        Fail(layer, value, display, key, std::string("unknown key (an object has ") + kPlainKeys + ")");
    if (kind == Kind::Instance)
        Fail(layer, value, display, key,
             std::string("unknown key (an object with a base has base, fields, override, ") + kPlainKeys + ")");
    Fail(layer, value, display, key,
         std::string("unknown key (an override has fields, ") + kPlainKeys +
             "; it names its objects by their path below the instance)");
}

ObjectTreeReader::ObjectTreeReader(BaseFinder findBase, std::string templateKey)
    : findBase_(std::move(findBase)), templateKey_(std::move(templateKey)) {
    // Scope 0 is the content's own and stays empty until Finish fills it; the scopes of bases are
    // appended after it.
    scopes_.emplace_back();
    if (!templateKey_.empty()) basing_.push_back(templateKey_);
}

// The line is looked up for `at` itself, not for its origin, so `at` has to be a value from the
// layer's own file and not a copy kept in merged_.
void ObjectTreeReader::Fail(int layer, const Json& at, const std::string& display, const std::string& field,
                            const std::string& problem) const {
    const SourceFile& file = *layers_[static_cast<std::size_t>(layer)].file;
    throw ContentError(file.display, file.LineOf(at), templateKey_, display, field, problem);
}

// A layer is a file together with a scope: one file used as a base twice gets two layers, because
// the paths written in it mean different objects in each use. A known pair is reused, and an index
// stays valid as layers_ grows.
int ObjectTreeReader::LayerOf(const SourceFile& file, int scope) {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].file == &file && layers_[i].scope == scope) return static_cast<int>(i);
    layers_.push_back({&file, scope});
    return static_cast<int>(layers_.size() - 1);
}

std::unique_ptr<ContentObject> ObjectTreeReader::ReadTop(const SourceFile& file, const Json& json, std::string name,
                                                         const std::string& display) {
    return Read(json, LayerOf(file, 0), std::move(name), display, false);
}

// The base is read under the instance's name and display, and the instance is then written over
// it. With no base, the object starts from ContentObject's defaults. `added` says that an instance
// adds the object to its template's, which is what permits the `before` key.
std::unique_ptr<ContentObject> ObjectTreeReader::Read(const Json& json, int layer, std::string name,
                                                      const std::string& display, bool added) {
    std::unique_ptr<ContentObject> object;
    int baseScope = 0;
    auto base = json.find("base");
    if (base == json.end()) {
        object = std::make_unique<ContentObject>();
    } else {
        if (!base->is_string())
            Fail(layer, *base, display, "base",
                 "expected a template's name or file path, found " + DescribeJson(*base));
        const std::string& reference = base->get_ref<const std::string&>();
        std::optional<TemplateSource> source = findBase_(reference);
        if (!source) Fail(layer, *base, display, "base", "no template '" + reference + "' to base the object on");
        // basing_ holds the keys of the bases now being read, outermost first. If A is based on B
        // and B on A, reading A meets A again and the message shows "A -> B -> A"; without this
        // test the recursion would not end.
        if (std::find(basing_.begin(), basing_.end(), source->key) != basing_.end()) {
            std::string chain;
            for (const std::string& key : basing_) chain += key + " -> ";
            Fail(layer, *base, display, "base", "a template may not be its own base: " + chain + source->key);
        }
        // The scope is kept by index while the base is read, because that can append further
        // scopes, after which a reference taken now might no longer hold.
        scopes_.push_back(Scope{source->key, nullptr, {}});
        baseScope = static_cast<int>(scopes_.size() - 1);
        basing_.push_back(source->key);
        object = Read(*source->root, LayerOf(*source->file, baseScope), name, display, false);
        // Popped once the base is read, so that the same template can be used again elsewhere in
        // the tree; only nesting makes a cycle.
        basing_.pop_back();
        Scope& scope = scopes_[static_cast<std::size_t>(baseScope)];
        scope.root = object.get();
        // Mapped before Apply runs, so the paths are the template's own: what this instance adds
        // is absent, and a rename in an override doesn't change the path its object is found
        // under.
        MapPaths(scope, *object, "");
    }
    object->name = std::move(name);
    object->layer = layer;
    object->description = &json;
    if (base == json.end()) {
        Apply(*object, json, layer, display, Kind::Plain, nullptr, added);
    } else {
        const TemplatePlace root{baseScope, ""};
        Apply(*object, json, layer, display, Kind::Instance, &root, added);
    }
    return object;
}

void ObjectTreeReader::Apply(ContentObject& object, const Json& json, int layer, const std::string& display, Kind kind,
                             const TemplatePlace* place, bool added) {
    // Simple keys are written straight onto the object, so one that is left out keeps what the
    // base gave. Keys whose order matters are passed over here and handled below, after every key
    // is known to be allowed.
    for (auto& [key, value] : json.items()) {
        if (key == "name") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
                Fail(layer, value, display, key, "expected a non-empty text, found " + DescribeJson(value));
            if (value.get_ref<const std::string&>().find('/') != std::string::npos)
                Fail(layer, value, display, key, "a name may not contain '/'");
            // A plain object or an instance got its name from Read. An override renames here, and
            // also takes over layer and description, so that CheckNames reports a clash where the
            // new name was written.
            if (kind == Kind::Override) {
                object.name = value.get<std::string>();
                object.layer = layer;
                object.description = &json;
            }
        } else if (key == "position") {
            if (!ReadVector3(value, object.position))
                Fail(layer, value, display, key,
                     std::string("expected ") + kVector3Kind + ", found " + DescribeJson(value));
        } else if (key == "rotation") {
            Vector3 degrees{};
            float z = 0;
            if (ReadFloat(value, z))
                degrees = {0, 0, z};
            else if (!ReadVector3(value, degrees))
                Fail(layer, value, display, key,
                     "expected Euler angles in degrees, [x, y, z] or one number for z, found " + DescribeJson(value));
            object.rotation = Quaternion::Euler(degrees);
        } else if (key == "scale") {
            Vector3 scale{1, 1, 1};
            float uniform = 0;
            // One number scales all axes: 2 becomes (2, 2, 2). Two numbers need a case of their
            // own because ReadVector3 gives them z = 0, which would flatten the object: [2, 3] has
            // to become (2, 3, 1).
            if (ReadFloat(value, uniform))
                scale = {uniform, uniform, uniform};
            else if (value.is_array() && value.size() == 2 && ReadVector3(value, scale))
                scale.z = 1;
            else if (!ReadVector3(value, scale))
                Fail(layer, value, display, key,
                     "expected [x, y, z], [x, y] or one number, found " + DescribeJson(value));
            object.scale = scale;
        } else if (key == "active") {
            if (!ReadBool(value, object.active))
                Fail(layer, value, display, key,
                     std::string("expected ") + kBoolKind + ", found " + DescribeJson(value));
        } else if (!ReadLater(key, kind, added)) {
            FailUnknownKey(layer, value, display, key, kind);
        }
    }
    // The base's components and objects are changed before the instance adds its own, and children
    // come last, so that every object comes after its parent.
    if (auto fields = json.find("fields"); fields != json.end() && kind != Kind::Plain)
        OverrideFields(object, *fields, layer, display);
    if (auto overrides = json.find("override"); overrides != json.end() && kind == Kind::Instance)
        OverrideObjects(*overrides, layer, display, place->scope);
    // For an override, `place` is the path of the changed object, so what is added there can also
    // go before the template's parts.
    if (auto components = json.find("components"); components != json.end())
        ReadComponents(object, *components, layer, display, place);
    if (auto children = json.find("children"); children != json.end())
        ReadChildren(object, *children, layer, display, place);
}

void ObjectTreeReader::ReadComponents(ContentObject& object, const Json& list, int layer, const std::string& display,
                                      const TemplatePlace* place) {
    if (!list.is_array()) Fail(layer, list, display, "components", "expected a list, found " + DescribeJson(list));
    // Taken before the loop inserts anything, so a component added by this list can't be a target
    // for `before`. Entries are compared rather than fields, since a merge replaces the fields
    // pointer and leaves the entry.
    std::vector<const Json*> fromTemplate;  // the entries of the components the template gave
    for (const ContentComponent& component : object.components) fromTemplate.push_back(component.entry);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        std::string where = "components[" + std::to_string(i) + "]";
        if (!entry.is_object())
            Fail(layer, entry, display, where,
                 "expected {\"type\": ..., \"fields\": {...}}, found " + DescribeJson(entry));
        for (auto& [key, value] : entry.items()) {
            if (key == "before" && !place) Fail(layer, value, display, where + ".before", kPlacedOnly);
            if (key != "type" && key != "fields" && key != "before" && key != "repeat")
                Fail(layer, value, display, where + "." + key, "unknown key (a component has type, fields and repeat)");
        }
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string())
            Fail(layer, entry, display, where + ".type", "a component needs its type's name");
        const ComponentType* found = FindComponentType(type->get_ref<const std::string&>());
        if (!found)
            Fail(layer, *type, display, where + ".type", "unknown component type '" + type->get<std::string>() + "'");
        const Json* fields = &EmptyObject();
        if (auto given = entry.find("fields"); given != entry.end()) {
            if (!given->is_object())
                Fail(layer, *given, display, where + ".fields",
                     "expected an object of fields, found " + DescribeJson(*given));
            fields = &*given;
        }
        std::vector<const Json*> copies{fields};
        if (auto repeat = entry.find("repeat"); repeat != entry.end())
            copies = RepeatedFields(*fields, *repeat, layer, display, where + ".repeat");
        // Without `before` the copies go at the end. With it they start at the target's index, and
        // at++ keeps their order: three copies placed before index 1 land at 1, 2 and 3, and the
        // target moves to 4.
        std::size_t at = object.components.size();
        if (auto before = entry.find("before"); before != entry.end())
            at = ComponentToPlaceBefore(object, fromTemplate, *before, layer, display, where + ".before");
        for (const Json* copy : copies)
            object.components.insert(object.components.begin() + static_cast<std::ptrdiff_t>(at++),
                                     ContentComponent{found, copy, layer, &entry});
    }
}

// Returns one fields pointer per copy, the first being the component's own fields. The steps are
// looked at before a copy is made, even for a count of 1, so a step for a missing or non-numeric
// field fails whatever the count.
std::vector<const Json*> ObjectTreeReader::RepeatedFields(const Json& fields, const Json& repeat, int layer,
                                                          const std::string& display, const std::string& where) {
    if (!repeat.is_object())
        Fail(layer, repeat, display, where,
             "expected {\"count\": ..., \"step\": {...}}, found " + DescribeJson(repeat));
    int count = 0;
    const Json* steps = &EmptyObject();
    for (auto& [key, value] : repeat.items()) {
        if (key == "count") {
            if (!ReadInt(value, count) || count < 1)
                Fail(layer, value, display, where + ".count",
                     "expected a whole number of copies, at least 1, found " + DescribeJson(value));
        } else if (key == "step") {
            if (!value.is_object())
                Fail(layer, value, display, where + ".step",
                     "expected an object of steps by field name, found " + DescribeJson(value));
            steps = &value;
        } else {
            Fail(layer, value, display, where + "." + key, "unknown key (a repeat has count and step)");
        }
    }
    if (!repeat.contains("count")) Fail(layer, repeat, display, where + ".count", "a repeat needs its count of copies");
    for (auto& [name, step] : steps->items()) {
        const std::string field = where + ".step." + name;
        auto first = fields.find(name);
        if (first == fields.end())
            Fail(layer, step, display, field, "the field's first value is given in the component's fields");
        if (!IsNumberOrNumbers(*first))
            Fail(layer, *first, display, field,
                 "a stepped field's value is a number or a list of numbers, found " + DescribeJson(*first));
        const bool sameKind =
            first->is_number() ? step.is_number() : IsNumberOrNumbers(step) && step.size() == first->size();
        if (!sameKind)
            Fail(layer, step, display, field,
                 std::string("expected ") +
                     (first->is_number() ? "a number" : "a list of " + std::to_string(first->size()) + " numbers") +
                     ", as the field's value is, found " + DescribeJson(step));
    }
    std::vector<const Json*> copies{&fields};
    for (int k = 1; k < count; ++k) {
        if (steps->empty()) {
            copies.push_back(&fields);
            continue;
        }
        Json copy = fields;
        // Worked out from the first value, not from the copy before, so rounding doesn't build up:
        // x = 1 with step 0.5 and count 3 gives 1, 1.5 and 2.
        for (auto& [name, step] : steps->items()) copy[name] = Stepped(fields[name], step, k);
        const Json& stored = merged_.emplace_back(std::move(copy));
        // Done on the stored copy, because origins_ is keyed by address and `copy` was a local. A
        // message about a stepped value then points to the field's first value in the file.
        RecordCopy(stored, fields, layer);
        copies.push_back(&stored);
    }
    return copies;
}

std::size_t ObjectTreeReader::ComponentToPlaceBefore(const ContentObject& object,
                                                     const std::vector<const Json*>& fromTemplate, const Json& before,
                                                     int layer, const std::string& display,
                                                     const std::string& field) const {
    if (!before.is_string())
        Fail(layer, before, display, field,
             "expected the type of one of the template's components, found " + DescribeJson(before));
    const std::string& type = before.get_ref<const std::string&>();
    std::size_t at = 0;
    int count = 0;
    // Counts the template's components of this type and keeps the index of the first. The index is
    // into the list as it stands now, with what earlier entries inserted, so it fits the next
    // insertion. Components made by one `repeat` share an entry and count singly: a repeat of 3 is
    // refused.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        const ContentComponent& component = object.components[i];
        if (component.type->name == type &&
            std::find(fromTemplate.begin(), fromTemplate.end(), component.entry) != fromTemplate.end() && ++count == 1)
            at = i;
    }
    if (count == 0) Fail(layer, before, display, field, "the template gives the object no " + type + " component");
    if (count > 1)
        Fail(layer, before, display, field,
             "the template gives the object " + std::to_string(count) + " " + type +
                 " components; a component is placed before one whose type the object has once");
    return at;
}

void ObjectTreeReader::ReadChildren(ContentObject& object, const Json& list, int layer, const std::string& display,
                                    const TemplatePlace* place) {
    if (!list.is_array())
        Fail(layer, list, display, "children", "expected a list of objects, found " + DescribeJson(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& child = list[i];
        std::string where = "children[" + std::to_string(i) + "]";
        if (!child.is_object()) Fail(layer, child, display, where, "expected an object, found " + DescribeJson(child));
        auto name = child.find("name");
        if (name == child.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
            Fail(layer, child, display, where + ".name", "a child needs a name (a non-empty text)");
        std::string childDisplay = display + "/" + name->get<std::string>();
        const ContentObject* next = nullptr;  // the template's child it goes before; nullptr: after them all
        // Looked up before the child is read, so a bad `before` fails first. Without a place the
        // key is left alone here and Apply refuses it, as `added` is then false.
        if (auto before = child.find("before"); before != child.end() && place)
            next = ChildToPlaceBefore(object, *place, *before, layer, childDisplay);
        auto read = Read(child, layer, name->get<std::string>(), childDisplay, place != nullptr);
        // A null `next` matches no sibling, so the child goes to the end. Searching by address on
        // each pass keeps the written order: A and B, both before Gun, end up as A, B, Gun.
        auto at = std::find_if(object.children.begin(), object.children.end(),
                               [next](const auto& sibling) { return sibling.get() == next; });
        object.children.insert(at, std::move(read));
    }
}

const ContentObject* ObjectTreeReader::ChildToPlaceBefore(const ContentObject& object, const TemplatePlace& place,
                                                          const Json& before, int layer,
                                                          const std::string& display) const {
    const Scope& scope = scopes_[static_cast<std::size_t>(place.scope)];
    // The template's names for the object's children, in their order.
    std::string names;
    // A child the instance added has no path in the map and is left out; a renamed one appears
    // under the template's name. For a path without '/', npos + 1 is 0, so the whole path is the
    // name.
    for (const auto& child : object.children)
        for (const auto& [path, mapped] : scope.byPath)
            if (mapped == child.get()) names += (names.empty() ? "" : ", ") + path.substr(path.rfind('/') + 1);
    const std::string given = " (the template's children there: " + (names.empty() ? "none" : names) + ")";
    if (!before.is_string())
        Fail(layer, before, display, "before",
             "expected the name of a child that the template gives the object, found " + DescribeJson(before) + given);
    const std::string& name = before.get_ref<const std::string&>();
    // Only direct children qualify, so a name with '/' counts as not found. With place.path "Hull"
    // and name "Gun" the key is "Hull/Gun".
    auto found = name.find('/') == std::string::npos
                     ? scope.byPath.find(place.path.empty() ? name : place.path + "/" + name)
                     : scope.byPath.end();
    if (found == scope.byPath.end())
        Fail(layer, before, display, "before",
             "the template gives " + (place.path.empty() ? std::string("its root") : "'" + place.path + "'") +
                 " no child '" + name + "'" + given);
    return found->second;
}

void ObjectTreeReader::OverrideFields(ContentObject& object, const Json& overrides, int layer,
                                      const std::string& display) {
    if (!overrides.is_object())
        Fail(layer, overrides, display, "fields",
             "expected an object of overrides by component type, found " + DescribeJson(overrides));
    for (auto& [type, over] : overrides.items()) {
        std::string where = "fields." + type;
        ContentComponent* target = nullptr;
        int count = 0;
        for (ContentComponent& component : object.components)
            if (component.type->name == type && ++count == 1) target = &component;
        if (count == 0)
            Fail(layer, over, display, where,
                 "the object has no " + type + " component to override (components adds one)");
        if (count > 1)
            Fail(layer, over, display, where,
                 "the object has " + std::to_string(count) + " " + type +
                     " components; an override names a component whose type the object has once");
        if (!over.is_object())
            Fail(layer, over, display, where, "expected an object of fields, found " + DescribeJson(over));
        // Must come before Merged, which uses an element's index without testing that the key is
        // one.
        CheckElementKeys(*target->fields, over, layer, display, where);
        const Json& merged = merged_.emplace_back(Merged(*target->fields, over));
        // Needs the old fields, so the pointer is replaced after it. The component's own layer
        // stays as it was; overridden values find theirs through origins_.
        RecordMerge(merged, *target->fields, target->layer, over, layer);
        target->fields = &merged;
    }
}

void ObjectTreeReader::OverrideObjects(const Json& overrides, int layer, const std::string& display, int baseScope) {
    if (!overrides.is_object())
        Fail(layer, overrides, display, "override",
             "expected an object of overrides by path below the instance, found " + DescribeJson(overrides));
    for (auto& [path, change] : overrides.items()) {
        // Looked up again for each override: reading the instances an override adds grows `scopes_`.
        const Scope& scope = scopes_[static_cast<std::size_t>(baseScope)];
        auto found = scope.byPath.find(path);
        if (found == scope.byPath.end())
            Fail(layer, change, display, "override." + path,
                 "no object '" + path + "' below the root of '" + scope.base + "'");
        if (!change.is_object())
            Fail(layer, change, display, "override." + path, "expected an object, found " + DescribeJson(change));
        const TemplatePlace place{baseScope, path};
        Apply(*found->second, change, layer, display + "/" + path, Kind::Override, &place, false);
    }
}

// Maps every object below `object` but not `object` itself, which Find reaches as "." through the
// scope's root. An empty path adds no slash: "Hull" first, then "Hull/Gun".
void ObjectTreeReader::MapPaths(Scope& scope, ContentObject& object, const std::string& path) {
    for (auto& child : object.children) {
        std::string below = path.empty() ? child->name : path + "/" + child->name;
        scope.byPath.emplace(below, child.get());
        MapPaths(scope, *child, below);
    }
}

// Call it after the tops are read, since the trees have to be complete. With a root, paths start
// below it ("Gun"); without one, a top's name comes first ("Tank/Gun"). Names are checked here
// rather than while reading, because an override can still rename an object and an instance can
// add one.
void ObjectTreeReader::Finish(const std::vector<ContentObject*>& tops, ContentObject* root) {
    Scope& own = scopes_[0];
    own.root = root;
    if (root) {
        MapPaths(own, *root, "");
    } else {
        for (ContentObject* top : tops) {
            own.byPath.emplace(top->name, top);
            MapPaths(own, *top, top->name);
        }
    }
    CheckNames({tops.begin(), tops.end()}, "");
}

void ObjectTreeReader::CheckNames(const std::vector<const ContentObject*>& siblings, const std::string& above) const {
    std::map<std::string_view, const ContentObject*> seen;
    for (const ContentObject* object : siblings) {
        std::string display = above.empty() ? object->name : above + "/" + object->name;
        if (auto [known, fresh] = seen.emplace(object->name, object); !fresh) {
            // The message names what an instance wrote rather than the template's object it clashes
            // with, wherever the instance placed it: an outer description has the lower scope.
            const ContentObject* other = known->second;
            // On equal scopes the later sibling is named; for scopes 0 and 2 it is the object of
            // scope 0, whichever comes first.
            const ContentObject* blamed = ScopeOf(*other) < ScopeOf(*object) ? other : object;
            Fail(blamed->layer, *blamed->description, display, "name",
                 "another object beside it has this name (objects under one parent need names of their own)");
        }
        std::vector<const ContentObject*> children;
        for (auto& child : object->children) children.push_back(child.get());
        CheckNames(children, display);
    }
}

int ObjectTreeReader::ScopeOf(const ContentObject& object) const {
    return layers_[static_cast<std::size_t>(object.layer)].scope;
}

// A value with no recorded origin is taken as coming straight from a file, so it is its own origin
// in the layer given.
ObjectTreeReader::Origin ObjectTreeReader::Resolve(const Json& value, int layer) const {
    auto it = origins_.find(&value);
    return it == origins_.end() ? Origin{layer, &value} : it->second;
}

// Walks the copy and its source together, so the source must have every key and element of the
// copy. Resolve makes a copy of a merged value point to the file value behind it, so a later
// lookup takes one step however many bases were merged.
void ObjectTreeReader::RecordCopy(const Json& copy, const Json& source, int layer) {
    origins_[&copy] = Resolve(source, layer);
    if (copy.is_object()) {
        for (auto& [key, value] : copy.items()) RecordCopy(value, source.at(key), layer);
    } else if (copy.is_array()) {
        for (std::size_t i = 0; i < copy.size(); ++i) RecordCopy(copy[i], source[i], layer);
    }
}

void ObjectTreeReader::CheckElementKeys(const Json& base, const Json& over, int layer, const std::string& display,
                                        const std::string& where) const {
    // Follows the same recursion as Merged, so that the indices Merged will use are tested. A
    // value that replaces the base's whole has nothing to check.
    if (!MergesInto(base, over)) return;
    for (auto& [key, value] : over.items()) {
        if (base.is_object()) {
            if (auto known = base.find(key); known != base.end())
                CheckElementKeys(*known, value, layer, display, where + "." + key);
            continue;
        }
        auto index = ElementIndex(key, base.size());
        // For a list of 3, "0" to "2" pass, while "3", "02" and "x" fail.
        if (!index)
            Fail(layer, value, display, where + "." + key,
                 (base.empty()
                      ? std::string("the list is empty")
                      : "a list's elements are changed by their index, from 0 to " + std::to_string(base.size() - 1)) +
                     "; a list written whole replaces it");
        CheckElementKeys(base[*index], value, layer, display, where + "[" + key + "]");
    }
}

void ObjectTreeReader::RecordMerge(const Json& merged, const Json& base, int baseLayer, const Json& over,
                                   int overLayer) {
    // The container counts as written by the override, and its parts are settled one by one. With
    // {"size": {"1": 4}} over {"size": [1, 2], "mass": 5}, the record, the list and size[1] belong
    // to the override, and mass and size[0] to the base.
    origins_[&merged] = Resolve(over, overLayer);
    if (merged.is_array()) {
        for (std::size_t i = 0; i < merged.size(); ++i) {
            auto fromOver = over.find(std::to_string(i));
            if (fromOver == over.end())
                RecordCopy(merged[i], base[i], baseLayer);
            else if (MergesInto(base[i], *fromOver))
                RecordMerge(merged[i], base[i], baseLayer, *fromOver, overLayer);
            else
                RecordCopy(merged[i], *fromOver, overLayer);
        }
        return;
    }
    for (auto& [key, value] : merged.items()) {
        auto fromOver = over.find(key);
        auto fromBase = base.find(key);
        // A key absent from the override can only have come from the base, so fromBase is
        // dereferenced without a test.
        if (fromOver == over.end())
            RecordCopy(value, *fromBase, baseLayer);
        else if (fromBase != base.end() && MergesInto(*fromBase, *fromOver))
            RecordMerge(value, *fromBase, baseLayer, *fromOver, overLayer);
        else
            RecordCopy(value, *fromOver, overLayer);
    }
}

// `layer` matters for a value straight from a file; a merged or stepped one brings the layer where
// it was written. The scope returned is the one in which Find should search for paths written in
// that value.
ObjectTreeReader::Location ObjectTreeReader::Locate(const Json& value, int layer) const {
    Origin origin = Resolve(value, layer);
    const Layer& where = layers_[static_cast<std::size_t>(origin.layer)];
    return Location{where.file, where.file->LineOf(*origin.source), where.scope};
}

const ContentObject* ObjectTreeReader::Find(int scope, std::string_view path) const {
    const Scope& in = scopes_[static_cast<std::size_t>(scope)];
    // Scope 0 has no root when Finish was given none, and "." then falls through to the path
    // lookup.
    if (path == "." && in.root) return in.root;
    auto it = in.byPath.find(path);
    return it == in.byPath.end() ? nullptr : it->second;
}

}  // namespace Engine::Content
