/*
 * Turns a blueprint into live objects in two passes. The first creates the objects and attaches
 * their components, noting a pointer to each; the second has every component visit its fields with
 * a FieldApplier, which copies stored values and turns indexes into pointers. Both passes walk
 * objects and components in the same order, and that order alone ties a field plan to its
 * component. A stored value whose type does not fit the field is skipped without an error.
 */
#include "engine/content/BlueprintBuilder.h"

#include "engine/core/Access.h"
#include "engine/core/Scene.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

#include <cstring>

namespace Engine::Content {
namespace {

// Maps blueprint indexes to what was built, without owning it. Components of all objects share one
// list: objects with 2, 0 and 3 components start at 0, 2 and 2.
struct BuiltObjects {
    std::vector<GameObject*> objects;
    std::vector<int> firstComponent;  // per object, its first entry in `components`
    std::vector<Component*> components;
};

// Applies a field plan. Entries are in the order DeclareFields visits the fields, so one cursor
// finds each field's entry without a search; a field without an entry keeps its code value.
class FieldApplier final : public FieldVisitor {
public:
    // An applier works either on a plan, for a component or record, or on one value, for a list
    // element. It keeps a reference to `built`, which must outlive it.
    FieldApplier(const FieldPlan& plan, const BuiltObjects& built) : plan_(&plan), built_(built) {}
    FieldApplier(const FieldValue& single, const BuiltObjects& built) : single_(&single), built_(built) {}

    void Field(const char* name, bool& value) override { Assign(name, value); }
    void Field(const char* name, int& value) override { Assign(name, value); }
    void Field(const char* name, float& value) override { Assign(name, value); }
    void Field(const char* name, std::string& value) override { Assign(name, value); }
    void Field(const char* name, Vector2& value) override { Assign(name, value); }
    void Field(const char* name, Vector3& value) override { Assign(name, value); }
    void Field(const char* name, Color& value) override { Assign(name, value); }
    void Field(const char* name, TemplateRef& value) override { Assign(name, value); }
    void Field(const char* name, Ref<GameObject>& value) override {
        // A stored link of -1 clears the reference, while a missing entry leaves the field as the
        // code set it.
        if (auto* link = Next<ObjectLink>(name))
            value = link->object < 0 ? Ref<GameObject>() : Ref<GameObject>(built_.objects[Index(link->object)]);
    }
    // Values were checked when the content was read.
    void Refuse(const char*, const char*) override {}

protected:
    void OptionalText(const char* name, std::optional<std::string>& value) override { Assign(name, value); }

    void ComponentField(const char* name, const char*, std::function<bool(Component*)> assign,
                        std::function<Component*()>) override {
        auto* link = Next<ComponentLink>(name);
        if (!link) return;
        // Component 1 of an object whose components start at 2 is entry 3 of the shared list.
        int index = built_.firstComponent[Index(link->object)] + link->component;
        assign(built_.components[Index(index)]);
    }

    void RecordField(const char* name, const std::function<void(FieldVisitor&)>& visitFields) override {
        if (auto* record = Next<RecordValue>(name)) {
            // The record gets its own applier and cursor, so its fields do not move the outer
            // cursor.
            FieldApplier inner(record->fields, built_);
            visitFields(inner);
        }
    }

    void ListField(const char* name, std::size_t, const std::function<void(std::size_t)>& resize,
                   const std::function<void(std::size_t, FieldVisitor&)>& visitElement) override {
        auto* list = Next<ListValue>(name);
        if (!list) return;
        // The list is resized first so that every index visited below exists. A stored empty list
        // therefore asks for size 0, whereas a missing entry leaves the list alone.
        resize(list->elements.size());
        for (std::size_t i = 0; i < list->elements.size(); ++i) {
            FieldApplier inner(list->elements[i], built_);
            visitElement(i, inner);
        }
    }

private:
    static std::size_t Index(int i) { return static_cast<std::size_t>(i); }

    template <class T>
    const T* Next(const char* name) {
        // A list element has just one value, so neither name nor cursor matters.
        if (single_) return std::get_if<T>(&single_->value);
        // The cursor stays put when the name differs. With entries for a and c, visiting b finds
        // c's entry and returns null, and the visit to c then matches. An entry whose field is
        // never visited would hold back all entries after it.
        if (cursor_ >= plan_->size() || (*plan_)[cursor_].name != name) return nullptr;
        // The entry is used up even if it holds another type; the caller then gets null and keeps
        // the code value. No conversion takes place, so an int entry does not fill a float field.
        return std::get_if<T>(&(*plan_)[cursor_++].value.value);
    }

    template <class T>
    void Assign(const char* name, T& value) {
        if (auto* stored = Next<T>(name)) value = *stored;
    }

    const FieldPlan* plan_ = nullptr;
    const FieldValue* single_ = nullptr;
    std::size_t cursor_ = 0;
    const BuiltObjects& built_;
};

}  // namespace

void BuildBlueprint(const Blueprint& blueprint, Scene& scene, GameObject* root) {
    BuiltObjects built;
    const std::size_t count = blueprint.objects.size();
    built.objects.reserve(count);
    built.firstComponent.reserve(count);
    built.components.reserve(static_cast<std::size_t>(blueprint.componentCount));

    // Every object and component first, so that references can point anywhere in the blueprint.
    for (std::size_t i = 0; i < count; ++i) {
        const ObjectPlan& plan = blueprint.objects[i];
        GameObject* object = nullptr;
        // The given root stands in for object 0, whose planned name is not applied.
        if (i == 0 && root) {
            object = root;
        } else {
            // Parents come before their children in the blueprint, so the parent is already in the
            // list.
            GameObject* parent = plan.parent >= 0 ? built.objects[static_cast<std::size_t>(plan.parent)] : nullptr;
            object = &scene.CreateObject(plan.name, parent);
        }
        object->SetLocalPosition(plan.position);
        object->SetLocalRotation(plan.rotation);
        object->SetLocalScale(plan.scale);
        object->SetActive(plan.active);
        built.objects.push_back(object);
        // Noted before this object's components are added, so it is the index the first of them
        // will get.
        built.firstComponent.push_back(static_cast<int>(built.components.size()));
        for (const ComponentPlan& component : plan.components) {
            std::unique_ptr<Component> made = component.type->factory();
            // The pointer is taken before ownership moves to the object.
            built.components.push_back(made.get());
            detail::GameObjectAccess::Attach(*object, std::move(made));
        }
    }

    // Counts through the shared component list in step with the nested loops, which must match
    // those of the first pass.
    std::size_t next = 0;
    for (const ObjectPlan& plan : blueprint.objects) {
        for (const ComponentPlan& component : plan.components) {
            FieldApplier applier(component.fields, built);
            built.components[next++]->DeclareFields(applier);
        }
    }
}

}  // namespace Engine::Content
