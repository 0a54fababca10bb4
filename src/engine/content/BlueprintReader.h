#pragma once
// Reading one blueprint (the scene's objects, or one template) from its JSON: the objects' structure
// first, bases and overrides applied (ObjectTreeReader), then, once every object of the blueprint is
// known, every component's fields.

#include "engine/content/Blueprint.h"
#include "engine/content/FieldReader.h"
#include "engine/content/ObjectTreeReader.h"
#include "engine/content/SourceFile.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine::Content {

class BlueprintReader final : public ReadingContext {
public:
    /// The template a reference names, or nullptr.
    using TemplateFinder = std::function<const Template*(const std::string&)>;

    /// For the scene, `templateKey` and `rootName` are empty; for a template, they are the name content
    /// refers to it by and the name of its root.
    BlueprintReader(TemplateFinder findTemplate, ObjectTreeReader::BaseFinder findBase, std::string templateKey,
                    std::string rootName)
        : findTemplate_(std::move(findTemplate)),
          trees_(std::move(findBase), templateKey),
          templateKey_(std::move(templateKey)),
          rootName_(std::move(rootName)) {}

    /// One of the scene's top-level objects; `index` is its place in the file's "objects".
    void AddSceneObject(const SourceFile& file, const Json& json, std::size_t index);
    void AddTemplateRoot(const SourceFile& file, const Json& json);
    /// Reads every component's fields; call once every object has been added.
    Blueprint Read();

    ContentError Error(const Json& at, const std::string& field, const std::string& problem) const override;
    int FindObject(const Json& at, const std::string& path) const override;
    std::string MissingObject(const Json& at, const std::string& path) const override;
    const std::vector<std::unique_ptr<Component>>& Prototypes(int object) const override {
        return sources_[static_cast<std::size_t>(object)].prototypes;
    }
    const Template* FindTemplate(const std::string& reference) override { return findTemplate_(reference); }

private:
    struct ObjectSource {
        const ContentObject* object;
        std::string display;  // as messages name the object
        // Throwaway instances, never attached to an object nor awoken: they receive the values, so
        // that checks in DeclareFields see them, and they show which type a component reference has.
        std::vector<std::unique_ptr<Component>> prototypes;
    };

    bool InTemplate() const { return !templateKey_.empty(); }
    void AddObject(const ContentObject& object, int parent, std::string display);

    TemplateFinder findTemplate_;
    ObjectTreeReader trees_;
    std::string templateKey_;
    std::string rootName_;
    std::vector<std::unique_ptr<ContentObject>> tops_;
    Blueprint blueprint_;
    std::vector<ObjectSource> sources_;
    std::unordered_map<const ContentObject*, int> indexOf_;
    std::size_t current_ = 0;                      // the object whose fields are being read
    const ContentComponent* component_ = nullptr;  // and its component
};

}  // namespace Engine::Content
