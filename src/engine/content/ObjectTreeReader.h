#pragma once
// Reads object descriptions into ContentObject trees, instancing templates: an object with a "base"
// is a copy of that template's object tree with the instance's changes applied (docs/content.md).
// What an instance adds to an object of the template goes after the template's children and
// components, or just before the one that its "before" names. A component entry with a "repeat" is
// placed a number of times, each copy's stepped fields one step further than the one before.
//
// Each piece of JSON keeps a layer: the file it was written in and the scope its object paths are
// relative to. A base's JSON gets a scope of its own in every instance, so the base's references point
// into that instance, under the names the base gave its objects, whatever the instance renames.

#include "engine/content/ContentError.h"
#include "engine/content/ContentObject.h"
#include "engine/content/SourceFile.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine::Content {

/// A template's description as written, for instancing it.
struct TemplateSource {
    std::string key;  // the name content refers to it by
    const SourceFile* file = nullptr;
    const Json* root = nullptr;
};

class ObjectTreeReader {
public:
    /// The template a "base" names, or nothing. May read a template file.
    using BaseFinder = std::function<std::optional<TemplateSource>(const std::string&)>;

    /// `templateKey`: the template being read, empty for the scene.
    ObjectTreeReader(BaseFinder findBase, std::string templateKey);

    /// Reads one top-level object written in `file`. `display` names it in messages.
    std::unique_ptr<ContentObject> ReadTop(const SourceFile& file, const Json& json, std::string name,
                                           const std::string& display);
    /// Once every top-level object is read: the blueprint's own paths (from the top of the scene, or
    /// below the template's root when `root` is given), and the check that siblings have names of
    /// their own.
    void Finish(const std::vector<ContentObject*>& tops, ContentObject* root);

    struct Location {
        const SourceFile* file = nullptr;
        int line = 0;
        int scope = 0;  // 0: the blueprint's own; otherwise a base inside one instance
    };
    /// Where `value` (a field value of a component of layer `layer`) was written.
    Location Locate(const Json& value, int layer) const;
    /// The object a path names in a scope ("." is the scope's root), or nullptr.
    const ContentObject* Find(int scope, std::string_view path) const;
    /// The template a scope is an instance of; empty for the blueprint's own.
    const std::string& ScopeTemplate(int scope) const { return scopes_[static_cast<std::size_t>(scope)].base; }

private:
    enum class Kind { Plain, Instance, Override };
    /// An object as its template gave it, inside one instance: what the instance adds to it may be
    /// placed among what the template gave ("before").
    struct TemplatePlace {
        int scope;
        std::string path;  // below the template's root; empty for the root
    };
    struct Layer {
        const SourceFile* file;
        int scope;
    };
    struct Scope {
        std::string base;
        const ContentObject* root = nullptr;
        std::map<std::string, ContentObject*, std::less<>> byPath;
    };
    struct Origin {
        int layer;
        const Json* source;  // the value as written in its file
    };

    int LayerOf(const SourceFile& file, int scope);
    /// `added`: the object is one that an instance adds to its template's objects, so it may say where
    /// it goes among them.
    std::unique_ptr<ContentObject> Read(const Json& json, int layer, std::string name, const std::string& display,
                                        bool added);
    /// `place`: where the object is in its template, or nullptr for an object that no template gave.
    void Apply(ContentObject& object, const Json& json, int layer, const std::string& display, Kind kind,
               const TemplatePlace* place, bool added);
    /// Whether `key` is one that Apply reads after the keys that change the object itself.
    static bool ReadLater(const std::string& key, Kind kind, bool added);
    [[noreturn]] void FailUnknownKey(int layer, const Json& value, const std::string& display, const std::string& key,
                                     Kind kind) const;
    void ReadComponents(ContentObject& object, const Json& list, int layer, const std::string& display,
                        const TemplatePlace* place);
    void ReadChildren(ContentObject& object, const Json& list, int layer, const std::string& display,
                      const TemplatePlace* place);
    /// The fields of each copy of a component whose entry has a "repeat": the first copy's are `fields`,
    /// each next one's has every field the repeat steps advanced by one more step.
    std::vector<const Json*> RepeatedFields(const Json& fields, const Json& repeat, int layer,
                                            const std::string& display, const std::string& where);
    /// The template's child of `object` that an added child's "before" names.
    const ContentObject* ChildToPlaceBefore(const ContentObject& object, const TemplatePlace& place, const Json& before,
                                            int layer, const std::string& display) const;
    /// Where in `object.components` the template's component that an added component's "before" names
    /// is; `fromTemplate` are the entries of the components the template gave.
    std::size_t ComponentToPlaceBefore(const ContentObject& object, const std::vector<const Json*>& fromTemplate,
                                       const Json& before, int layer, const std::string& display,
                                       const std::string& field) const;
    void OverrideFields(ContentObject& object, const Json& overrides, int layer, const std::string& display);
    /// That every object of indices in `over` that changes a list of `base` names elements it has.
    void CheckElementKeys(const Json& base, const Json& over, int layer, const std::string& display,
                          const std::string& where) const;
    void OverrideObjects(const Json& overrides, int layer, const std::string& display, int baseScope);
    void MapPaths(Scope& scope, ContentObject& object, const std::string& path);
    void CheckNames(const std::vector<const ContentObject*>& siblings, const std::string& above) const;
    /// The scope of the description that last named the object: an instance's own is lower than its
    /// base's.
    int ScopeOf(const ContentObject& object) const;

    Origin Resolve(const Json& value, int layer) const;
    void RecordCopy(const Json& copy, const Json& source, int layer);
    void RecordMerge(const Json& merged, const Json& base, int baseLayer, const Json& over, int overLayer);
    [[noreturn]] void Fail(int layer, const Json& at, const std::string& display, const std::string& field,
                           const std::string& problem) const;

    BaseFinder findBase_;
    std::string templateKey_;
    std::vector<Layer> layers_;
    std::vector<Scope> scopes_;
    std::vector<std::string> basing_;                  // the templates being instanced, outermost first
    std::deque<Json> merged_;                          // fields with overrides merged in; a deque keeps them in place
    std::unordered_map<const Json*, Origin> origins_;  // every value of `merged_`
};

}  // namespace Engine::Content
