/*
 * Matches declared fields against one piece of JSON and collects the results as plan entries, in
 * the order of the visits. A field is looked up, its kind checked, its value or reference worked
 * out and then stored; one the JSON leaves out gets no entry, and a mismatch throws through the
 * context. Records and lists start nested readers that share the context and extend the path shown
 * in messages. In object mode the keys taken are remembered, so CheckEveryKeyUsed has to come
 * after the visits.
 */
#include "engine/content/FieldReader.h"

#include "engine/core/DemangledName.h"

namespace Engine::Content {
namespace {

// "BoxCollider2D" from a compiler type name: the class without its namespaces.
std::string ReadableTypeName(const char* typeName) {
    std::string name = DemangledName(typeName);
    std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace

FieldReader::FieldReader(ReadingContext& context, const Json& fields, std::string prefix)
    : context_(context), fields_(&fields), prefix_(std::move(prefix)) {}

// Sets elementJson_, the sign of element mode: Lookup and PathOf then ignore the field's name, and
// Store keeps a single value instead of adding to the plan.
FieldReader::FieldReader(ReadingContext& context, const Json& element, std::string path, Element)
    : context_(context), elementJson_(&element), prefix_(std::move(path)) {}

const Json* FieldReader::Lookup(const char* name) {
    if (elementJson_) return elementJson_;
    auto it = fields_->find(name);
    if (it == fields_->end()) return nullptr;
    // Marked before the value is checked, so a null also counts as taken when CheckEveryKeyUsed
    // runs.
    used_.insert(name);
    return &*it;
}

std::string FieldReader::PathOf(const char* name) const { return elementJson_ ? prefix_ : prefix_ + name; }

void FieldReader::WrongKind(const char* name, const char* expected, const Json& found) const {
    context_.Fail(found, PathOf(name), std::string("expected ") + expected + ", found " + DescribeJson(found));
}

void FieldReader::Store(const char* name, FieldValue value) {
    if (elementJson_)
        element_ = std::move(value);
    else
        plan_.push_back(FieldEntry{name, std::move(value)});
}

void FieldReader::CheckEveryKeyUsed() const {
    if (!fields_) return;
    // The items of a JSON object come in sorted key order, not file order: with unknown keys "b"
    // and then "a" in the file, the message names "a".
    for (auto& [key, value] : fields_->items())
        if (!used_.contains(key)) context_.Fail(value, prefix_ + key, "unknown field");
}

template <class T>
void FieldReader::ReadPlain(const char* name, T& value, bool (*read)(const Json&, T&), const char* kind) {
    const Json* json = Lookup(name);
    if (!json) return;
    // WrongKind throws, so Store is reached with a value that was read, and the instance and the
    // plan both get it.
    if (!read(*json, value)) WrongKind(name, kind, *json);
    Store(name, FieldValue{value});
}

void FieldReader::Field(const char* name, bool& value) { ReadPlain(name, value, ReadBool, kBoolKind); }
void FieldReader::Field(const char* name, int& value) { ReadPlain(name, value, ReadInt, kIntKind); }
void FieldReader::Field(const char* name, float& value) { ReadPlain(name, value, ReadFloat, kFloatKind); }
void FieldReader::Field(const char* name, std::string& value) { ReadPlain(name, value, ReadText, kTextKind); }
void FieldReader::Field(const char* name, Vector2& value) { ReadPlain(name, value, ReadVector2, kVector2Kind); }
void FieldReader::Field(const char* name, Vector3& value) { ReadPlain(name, value, ReadVector3, kVector3Kind); }
void FieldReader::Field(const char* name, Color& value) { ReadPlain(name, value, ReadColor, kColorKind); }

void FieldReader::OptionalText(const char* name, std::optional<std::string>& value) {
    const Json* json = Lookup(name);
    if (!json) return;
    if (json->is_null())
        value.reset();
    else if (json->is_string())
        value = json->get<std::string>();
    else
        WrongKind(name, kOptionalTextKind, *json);
    // A null is stored as an empty optional, which differs from a key left out: that returned
    // above with no entry.
    Store(name, FieldValue{value});
}

void FieldReader::Field(const char* name, TemplateRef& value) {
    const Json* json = Lookup(name);
    if (!json) return;
    if (json->is_null()) {
        value = TemplateRef();
    } else if (json->is_string()) {
        const std::string& reference = json->get_ref<const std::string&>();
        const Template* found = context_.FindTemplate(reference);
        if (!found) context_.Fail(*json, PathOf(name), "no template '" + reference + "'");
        value = TemplateRef(found);
    } else {
        WrongKind(name, "a template's name or null", *json);
    }
    Store(name, FieldValue{value});
}

void FieldReader::Field(const char* name, Ref<GameObject>& value) {
    const Json* json = Lookup(name);
    if (!json) return;
    // The instance's reference stays empty; the plan carries the target as an index among the
    // blueprint's objects, with -1 for null.
    value.Reset();
    if (json->is_null()) {
        Store(name, FieldValue{ObjectLink{-1}});
        return;
    }
    // Throws on any other kind, which the get_ref below relies on.
    if (!json->is_string()) WrongKind(name, "an object's path or null", *json);
    const std::string& path = json->get_ref<const std::string&>();
    int object = context_.FindObject(*json, path);
    if (object < 0) context_.Fail(*json, PathOf(name), context_.MissingObject(*json, path));
    Store(name, FieldValue{ObjectLink{object}});
}

void FieldReader::ComponentField(const char* name, const char* typeName, std::function<bool(Component*)> assign,
                                 std::function<Component*()>) {
    const Json* json = Lookup(name);
    if (!json || json->is_null()) return;
    if (!json->is_string()) WrongKind(name, "the path of an object with the component, or null", *json);
    const std::string& path = json->get_ref<const std::string&>();
    int object = context_.FindObject(*json, path);
    if (object < 0) context_.Fail(*json, PathOf(name), context_.MissingObject(*json, path));
    const auto& prototypes = context_.Prototypes(object);
    // The assign callback doubles as the type test: the first prototype it accepts is the target,
    // so of two matching components on the object the earlier one is linked, by its position in
    // this list.
    for (std::size_t i = 0; i < prototypes.size(); ++i) {
        if (assign(prototypes[i].get())) {
            Store(name, FieldValue{ComponentLink{object, static_cast<int>(i)}});
            return;
        }
    }
    context_.Fail(*json, PathOf(name), "object '" + path + "' has no " + ReadableTypeName(typeName) + " component");
}

void FieldReader::RecordField(const char* name, const std::function<void(FieldVisitor&)>& visitFields) {
    const Json* json = Lookup(name);
    if (!json) return;
    if (!json->is_object()) WrongKind(name, "an object of fields", *json);
    // The prefix gives paths such as "body.mass". The inner reader keeps its own set of used keys,
    // so an unknown key inside the record is reported with its full path.
    FieldReader inner(context_, *json, PathOf(name) + ".");
    visitFields(inner);
    inner.CheckEveryKeyUsed();
    Store(name, FieldValue{RecordValue{inner.TakePlan()}});
}

void FieldReader::ListField(const char* name, std::size_t, const std::function<void(std::size_t)>& resize,
                            const std::function<void(std::size_t, FieldVisitor&)>& visitElement) {
    const Json* json = Lookup(name);
    if (!json) return;
    if (!json->is_array()) WrongKind(name, "a list", *json);
    // Sized before the visits, because visitElement is then called with each index below that
    // size, while the plan collects the elements in the same order.
    resize(json->size());
    ListValue list;
    list.elements.reserve(json->size());
    for (std::size_t i = 0; i < json->size(); ++i) {
        FieldReader inner(context_, (*json)[i], PathOf(name) + "[" + std::to_string(i) + "]", Element{});
        visitElement(i, inner);
        list.elements.push_back(inner.TakeElement());
    }
    Store(name, FieldValue{std::move(list)});
}

void FieldReader::Refuse(const char* name, const char* reason) {
    // The value refused, or the fields it is missing from.
    const Json* at = elementJson_ ? elementJson_ : fields_;
    if (fields_)
        if (auto it = fields_->find(name); it != fields_->end()) at = &*it;
    context_.Fail(*at, PathOf(name), reason);
}

}  // namespace Engine::Content
