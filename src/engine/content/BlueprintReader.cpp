/*
 * Collects top-level objects as trees, then turns them into one flat blueprint. Objects are added
 * first and Read comes last: it finishes the trees, numbers their objects and makes prototype
 * components, and after that reads the component fields. While it does so, the field reader gets
 * its errors and object look-ups from this class, and those answers depend on current_ and
 * component_, which Read sets as it moves along.
 */
#include "engine/content/BlueprintReader.h"

namespace Engine::Content {

// Needs component_ to be set, so it works only once Read has reached a component. A value without
// a line of its own is reported at the component's entry.
ContentError BlueprintReader::Error(const Json& at, const std::string& field, const std::string& problem) const {
    ObjectTreeReader::Location location = trees_.Locate(at, component_->layer);
    if (location.line == 0) location = trees_.Locate(*component_->entry, component_->layer);
    return ContentError(location.file->display, location.line, templateKey_, sources_[current_].display, field,
                        problem);
}

// The path is looked up in the scope that Locate gives for the value. An empty path and an unknown
// one both give -1; MissingObject words the two differently.
int BlueprintReader::FindObject(const Json& at, const std::string& path) const {
    if (path.empty()) return -1;
    const ContentObject* found = trees_.Find(trees_.Locate(at, component_->layer).scope, path);
    return found ? indexOf_.at(found) : -1;
}

std::string BlueprintReader::MissingObject(const Json& at, const std::string& path) const {
    if (path.empty()) return "an empty path names no object (null is no object)";
    int scope = trees_.Locate(at, component_->layer).scope;
    if (scope != 0)
        return "no object '" + path + "' below the root of '" + trees_.ScopeTemplate(scope) +
               "' (\".\" is the root itself)";
    if (InTemplate()) return "no object '" + path + "' below the template's root (\".\" is the root itself)";
    return "no object '" + path + "' in the scene";
}

void BlueprintReader::AddSceneObject(const SourceFile& file, const Json& json, std::size_t index) {
    std::string where = "objects[" + std::to_string(index) + "]";
    if (!json.is_object())
        throw ContentError(file.display, file.LineOf(json), "", "", where,
                           "expected an object, found " + DescribeJson(json));
    auto name = json.find("name");
    if (name == json.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        throw ContentError(file.display, file.LineOf(json), "", "", where + ".name",
                           "a scene object needs a name (a non-empty text)");
    tops_.push_back(trees_.ReadTop(file, json, name->get<std::string>(), name->get<std::string>()));
}

void BlueprintReader::AddTemplateRoot(const SourceFile& file, const Json& json) {
    tops_.push_back(trees_.ReadTop(file, json, rootName_, rootName_));
}

// Numbers objects depth first: a root with children A and B, where A has a child C, gives root 0,
// A 1, C 2, B 3. sources_ and blueprint_.objects grow together, so one index serves both.
void BlueprintReader::AddObject(const ContentObject& object, int parent, std::string display) {
    int index = static_cast<int>(sources_.size());
    indexOf_.emplace(&object, index);
    ObjectSource source{&object, display, {}};
    ObjectPlan plan;
    plan.name = object.name;
    plan.parent = parent;
    plan.position = object.position;
    plan.rotation = object.rotation;
    plan.scale = object.scale;
    plan.active = object.active;
    for (const ContentComponent& component : object.components) {
        source.prototypes.push_back(component.type->factory());
        plan.components.push_back(ComponentPlan{component.type, {}});
        ++blueprint_.componentCount;
    }
    sources_.push_back(std::move(source));
    blueprint_.objects.push_back(std::move(plan));
    for (const auto& child : object.children) AddObject(*child, index, display + "/" + child->name);
}

Blueprint BlueprintReader::Read() {
    std::vector<ContentObject*> tops;
    for (auto& top : tops_) tops.push_back(top.get());
    trees_.Finish(tops, InTemplate() ? tops_.front().get() : nullptr);
    for (auto& top : tops_) AddObject(*top, -1, top->name);

    // Fields need a second pass, because they may refer to an object or component numbered after
    // their own.
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        current_ = i;
        ObjectSource& source = sources_[i];
        auto& components = blueprint_.objects[i].components;
        for (std::size_t k = 0; k < components.size(); ++k) {
            component_ = &source.object->components[k];
            FieldReader reader(*this, *component_->fields, components[k].type->name + ".");
            source.prototypes[k]->DeclareFields(reader);
            // Must follow DeclareFields, which is what asks the reader for its keys.
            reader.CheckEveryKeyUsed();
            components[k].fields = reader.TakePlan();
        }
    }
    // Moves the member out, so a reader yields its blueprint once.
    return std::move(blueprint_);
}

}  // namespace Engine::Content
