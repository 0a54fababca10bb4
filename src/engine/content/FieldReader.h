#pragma once
// Reads a component's (or record's) fields from JSON through its DeclareFields, checking every value
// and resolving every reference, into a FieldPlan. It runs once per component of the content, on a
// throwaway instance of the component: the instance receives the values as well, so that checks made
// in DeclareFields (Refuse, NonZero) see them.

#include "engine/content/Blueprint.h"
#include "engine/content/ContentError.h"
#include "engine/content/JsonValues.h"
#include "platform/Component.h"
#include "platform/Fields.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine::Content {

/// What a reader needs from the loader: reporting, and references. `at` is the JSON value concerned:
/// where it was written says which file and line a message names and what its paths are relative to.
class ReadingContext {
public:
    virtual ~ReadingContext() = default;
    /// The error for the current object, naming `field`.
    virtual ContentError Error(const Json& at, const std::string& field, const std::string& problem) const = 0;
    [[noreturn]] void Fail(const Json& at, const std::string& field, const std::string& problem) const {
        throw Error(at, field, problem);
    }
    /// The index of the object a reference names in the blueprint being read, or -1.
    virtual int FindObject(const Json& at, const std::string& path) const = 0;
    /// Why FindObject found nothing, e.g. "no object 'Turret' below the template's root".
    virtual std::string MissingObject(const Json& at, const std::string& path) const = 0;
    /// Throwaway instances of the object's components, in order (to check a reference's type).
    virtual const std::vector<std::unique_ptr<Component>>& Prototypes(int object) const = 0;
    /// The template a reference names, or nullptr. May read a template file.
    virtual const Template* FindTemplate(const std::string& reference) = 0;
};

class FieldReader final : public FieldVisitor {
public:
    /// Reads the keys of `fields` (a JSON object). `prefix` goes before every field name in messages.
    FieldReader(ReadingContext& context, const Json& fields, std::string prefix);

    struct Element {};
    /// Reads one list element: the element is visited under an empty name. `path` names it in messages.
    FieldReader(ReadingContext& context, const Json& element, std::string path, Element);

    /// Call after DeclareFields: fails naming the first key that no field took.
    void CheckEveryKeyUsed() const;
    FieldPlan TakePlan() { return std::move(plan_); }
    FieldValue TakeElement() { return std::move(element_); }

    void Field(const char* name, bool& value) override;
    void Field(const char* name, int& value) override;
    void Field(const char* name, float& value) override;
    void Field(const char* name, std::string& value) override;
    void Field(const char* name, Vector2& value) override;
    void Field(const char* name, Vector3& value) override;
    void Field(const char* name, Color& value) override;
    void Field(const char* name, TemplateRef& value) override;
    void Field(const char* name, Ref<GameObject>& value) override;
    void Refuse(const char* name, const char* reason) override;

protected:
    void OptionalText(const char* name, std::optional<std::string>& value) override;
    void ComponentField(const char* name, const char* typeName, std::function<bool(Component*)> assign,
                        std::function<Component*()> current) override;
    void RecordField(const char* name, const std::function<void(FieldVisitor&)>& visitFields) override;
    void ListField(const char* name, std::size_t size, const std::function<void(std::size_t)>& resize,
                   const std::function<void(std::size_t, FieldVisitor&)>& visitElement) override;

private:
    using FieldVisitor::Field;

    /// The content's value for the field, or nullptr when the content leaves it out.
    const Json* Lookup(const char* name);
    std::string PathOf(const char* name) const;
    [[noreturn]] void WrongKind(const char* name, const char* expected, const Json& found) const;
    void Store(const char* name, FieldValue value);
    template <class T>
    void ReadPlain(const char* name, T& value, bool (*read)(const Json&, T&), const char* kind);

    ReadingContext& context_;
    const Json* fields_ = nullptr;       // object mode
    const Json* elementJson_ = nullptr;  // element mode
    std::string prefix_;                 // object mode: before each name; element mode: the element's own path
    std::set<std::string, std::less<>> used_;
    FieldPlan plan_;
    FieldValue element_;
};

}  // namespace Engine::Content
