#pragma once
// Reading one blueprint (the scene's objects, or one template) from its JSON: the objects' structure
// first, then, once every object of the blueprint is known, every component's fields.

#include "engine/content/Blueprint.h"
#include "engine/content/FieldReader.h"
#include "engine/content/JsonValues.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Content {

/// A content file as read.
struct SourceFile {
    std::string id;       // the path relative to the content folder
    std::string display;  // the path messages name
    Json document;
};

class BlueprintReader final : public ReadingContext {
public:
    /// The template a reference names, or nullptr.
    using TemplateFinder = std::function<const Template*(const std::string&)>;

    /// For the scene, `templateKey` and `rootName` are empty; for a template, they are the name content
    /// refers to it by and the name of its root.
    BlueprintReader(TemplateFinder findTemplate, std::string templateKey, std::string rootName)
        : findTemplate_(std::move(findTemplate)),
          templateKey_(std::move(templateKey)),
          rootName_(std::move(rootName)) {}

    /// One of the scene's top-level objects; `index` is its place in the file's "objects".
    void AddSceneObject(const SourceFile& file, const Json& json, std::size_t index);
    void AddTemplateRoot(const SourceFile& file, const Json& json);
    /// Reads every component's fields; call once every object has been added.
    Blueprint Read();

    ContentError Error(const std::string& field, const std::string& problem) const override {
        const ObjectSource& source = sources_[current_];
        return ContentError(source.file->display, templateKey_, source.display, field, problem);
    }
    int FindObject(const std::string& path) const override;
    std::string MissingObject(const std::string& path) const override;
    const std::vector<std::unique_ptr<Component>>& Prototypes(int object) const override {
        return sources_[static_cast<std::size_t>(object)].prototypes;
    }
    const Template* FindTemplate(const std::string& reference) override { return findTemplate_(reference); }

private:
    struct ObjectSource {
        const SourceFile* file;
        std::string path;     // from the top of the scene, or from the template's root ("" for the root)
        std::string display;  // as messages name the object
        std::vector<const Json*> componentFields;
        // Throwaway instances, never attached to an object nor awoken: they receive the values, so
        // that checks in DeclareFields see them, and they show which type a component reference has.
        std::vector<std::unique_ptr<Component>> prototypes;
    };

    bool InTemplate() const { return !templateKey_.empty(); }
    [[noreturn]] void FailAt(std::size_t object, const std::string& field, const std::string& problem) const;
    void AddObject(const SourceFile& file, const Json& json, int parent, std::string name);
    void ReadDescription(std::size_t index, const Json& json);
    void ReadComponents(std::size_t index, const Json& list);
    void ReadChildren(std::size_t index, const Json& list);

    TemplateFinder findTemplate_;
    std::string templateKey_;
    std::string rootName_;
    Blueprint blueprint_;
    std::vector<ObjectSource> sources_;
    std::map<std::string, int, std::less<>> byPath_;  // the first object of each path
    std::size_t current_ = 0;
};

}  // namespace Engine::Content
