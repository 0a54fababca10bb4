#pragma once
// Editor-set values. Every component declares its editor-set fields once, in DeclareFields, under
// the names the content files use:
//
//     void HangarManager::DeclareFields(Engine::FieldVisitor& f) {
//         f.Field("offsetPosition", offsetPosition);
//         f.Field("NextPriceConst", NextPriceConst);
//         f.Field("hangarTemplate", hangarTemplate);
//     }
//
// The content loader fills them; other visitors write them out (reports) or check them.
// Plain records used as editor-set values (catalogue entries) declare their fields the same way
// in a member `void DeclareFields(Engine::FieldVisitor&)`.

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Template.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class FieldVisitor;

template <class T>
concept FieldRecord = requires(T& record, FieldVisitor& visitor) { record.DeclareFields(visitor); };

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, int& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;
    virtual void Field(const char* name, Vector2& value) = 0;
    virtual void Field(const char* name, Vector3& value) = 0;
    virtual void Field(const char* name, Color& value) = 0;
    virtual void Field(const char* name, TemplateRef& value) = 0;
    virtual void Field(const char* name, Ref<GameObject>& value) = 0;

    /// A text that may be absent (null).
    void Field(const char* name, std::optional<std::string>& value) {
        OptionalText(name, value);
    }

    /// A reference to a component: the content names an object, the component of type T on it.
    template <class T>
        requires std::is_base_of_v<Component, T>
    void Field(const char* name, Ref<T>& value) {
        ComponentField(name, typeid(T).name(), [&value](Component* c) {
            T* typed = dynamic_cast<T*>(c);
            if (typed) value = Ref<T>(typed);
            return typed != nullptr;
        }, [&value]() -> Component* { return value.Get(); });
    }

    /// A record held by value.
    template <FieldRecord T>
    void Field(const char* name, T& record) {
        RecordField(name, [&record](FieldVisitor& inner) { record.DeclareFields(inner); });
    }

    /// A record held by a shared pointer (records shared between owners); created when absent.
    template <FieldRecord T>
    void Field(const char* name, std::shared_ptr<T>& record) {
        if (!record) record = std::make_shared<T>();
        RecordField(name, [&record](FieldVisitor& inner) { record->DeclareFields(inner); });
    }

    /// A list. Elements are visited under an empty name.
    template <class T>
    void Field(const char* name, std::vector<T>& list) {
        ListField(name, list.size(), [&list](std::size_t n) { list.resize(n); },
                  [&list](std::size_t i, FieldVisitor& inner) { inner.Field("", list[i]); });
    }

    /// A number the game divides by: content with 0 here is refused at load.
    void NonZero(const char* name, float& value) {
        Field(name, value);
        if (value == 0) Refuse(name, "must not be 0 (the game divides by it)");
    }
    void NonZero(const char* name, int& value) {
        Field(name, value);
        if (value == 0) Refuse(name, "must not be 0 (the game divides by it)");
    }

    /// Reports a value that the content may not hold. Loaders stop with a message naming the file,
    /// the object and the field; other visitors ignore it.
    virtual void Refuse(const char* name, const char* reason) = 0;

protected:
    virtual void OptionalText(const char* name, std::optional<std::string>& value) = 0;
    /// assign: tries to store the given component, returns false if it has the wrong type.
    /// current: the component held now (for visitors that write values out).
    virtual void ComponentField(const char* name, const char* typeName,
                                std::function<bool(Component*)> assign,
                                std::function<Component*()> current) = 0;
    virtual void RecordField(const char* name, const std::function<void(FieldVisitor&)>& visitFields) = 0;
    virtual void ListField(const char* name, std::size_t size, const std::function<void(std::size_t)>& resize,
                           const std::function<void(std::size_t, FieldVisitor&)>& visitElement) = 0;
};

}  // namespace Engine
