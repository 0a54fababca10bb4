// Reading content files into checked blueprints: first the files and their includes, then the scene's
// objects, then every template the content names (templates may name further template files, as
// references or as bases).
#include "engine/content/BlueprintBuilder.h"
#include "engine/content/BlueprintReader.h"
#include "engine/content/Content.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/JsonLines.h"
#include "engine/content/JsonTemplate.h"
#include "engine/content/JsonValues.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsLayers.h"
#include "platform/Physics.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace Engine::Content {

// The templates are held by pointer, so their addresses stay the same while the map grows and when
// the whole is moved into a LoadedContent. std::less<> allows look-ups by string_view without
// building a string.
struct LoadedData {
    std::map<std::string, std::unique_ptr<JsonTemplate>, std::less<>> templates;
    Blueprint scene;
};

namespace {

namespace fs = std::filesystem;

// Gives different spellings of a path one id, so a file is parsed and taken once:
// "props/../door.json" becomes "door.json". This works on the text alone and does not touch the
// disk.
std::string Normalized(const std::string& relativePath) {
    return fs::path(relativePath).lexically_normal().generic_string();
}

bool IsTemplateFile(std::string_view reference) { return reference.ends_with(".json"); }

// The name a template's copies get: its root's "name", or else `fallback`. (A "name" that is not a
// text is reported when the root is read.)
std::string RootName(const Json& root, const std::string& fallback) {
    auto name = root.find("name");
    return name != root.end() && name->is_string() && !name->get_ref<const std::string&>().empty()
               ? name->get<std::string>()
               : fallback;
}

// The state of one load. A Take call collects layers, templates and scene objects from the scene
// file and its includes; Finish then reads them into blueprints and gives data_ away, so a loader
// serves for a single load. The parsed files stay in files_ until then, because the collected
// entries point into them.
class Loader {
public:
    explicit Loader(std::string contentDir)
        : contentDir_(std::move(contentDir)), data_(std::make_unique<LoadedData>()) {}

    void TakeSceneFile(const std::string& id) { TakeFile(ParseFile(Normalized(id), nullptr)); }
    // Messages show the name as the caller gave it, without the content folder. The text is stored
    // under its id, so an include of that name finds it instead of a file on disk.
    void TakeSceneText(std::string_view text, const std::string& id) { TakeFile(Parse(Normalized(id), text, id)); }

    LoadedContent Finish() {
        // Colliders check their layers' names, and pictures their files, while they are read.
        PhysicsLayers::Define(layers_);
        SetFolder(contentDir_);
        // The empty key is what marks this reader as the scene's. Reading the scene may already
        // add template files to pending_, through FindTemplate.
        BlueprintReader scene(Finder(), BaseFinder(), "", "");
        for (auto& [file, json, index] : sceneObjects_) scene.AddSceneObject(*file, *json, index);
        data_->scene = scene.Read();
        // Reading a template may name further template files: the list grows while it is walked.
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            // A copy, not a reference: reading this template can push to pending_, which may move
            // its elements.
            PendingTemplate pending = pending_[i];
            BlueprintReader reader(Finder(), BaseFinder(), pending.key, pending.made->Name());
            reader.AddTemplateRoot(*pending.file, *pending.root);
            // Until this point the template exists without its blueprint, yet references to it
            // already resolve. Two templates that refer to each other therefore end the walk
            // normally: the second look-up finds the known entry and adds nothing to pending_.
            pending.made->SetBlueprint(reader.Read());
        }
        return LoadedContent(std::move(data_));
    }

    // Tries the exact key, then the normalized path, then the disk. A name that leads nowhere
    // gives nullptr and leaves the message to the caller; a file that exists but is malformed
    // throws here.
    const Template* FindTemplate(const std::string& reference) {
        if (auto it = data_->templates.find(reference); it != data_->templates.end()) return it->second.get();
        if (!IsTemplateFile(reference)) return nullptr;
        std::string id = Normalized(reference);
        if (auto it = data_->templates.find(id); it != data_->templates.end()) return it->second.get();
        // Checked before ParseFile, which would throw for a missing file instead of letting
        // nullptr be returned.
        if (!fs::is_regular_file(fs::path(contentDir_) / id)) return nullptr;
        const SourceFile& file = ParseFile(id, nullptr);
        if (!file.document.is_object())
            throw ContentError(file.display, "", "", "",
                               "a template file holds one object, found " + DescribeJson(file.document));
        // Without a "name" in its root, props/door.json gives copies called "door".
        return AddTemplate(id, file, file.document, RootName(file.document, fs::path(id).stem().string()));
    }

private:
    BlueprintReader::TemplateFinder Finder() {
        return [this](const std::string& reference) { return FindTemplate(reference); };
    }
    ObjectTreeReader::BaseFinder BaseFinder() {
        // Hands out the template's JSON rather than its blueprint, so a base can be used before
        // its own turn in pending_ has come. The at() finds an entry because AddTemplate records a
        // source for each template it makes.
        return [this](const std::string& reference) -> std::optional<TemplateSource> {
            const Template* found = FindTemplate(reference);
            if (!found) return std::nullopt;
            return sources_.at(found);
        };
    }

    // Both file and root point into a SourceFile owned by files_; made is owned by data_.
    struct PendingTemplate {
        JsonTemplate* made;
        std::string key;
        const SourceFile* file;
        const Json* root;
    };
    struct SceneObject {
        const SourceFile* file;
        const Json* json;
        // The place in its own file's "objects", not in the whole scene; it goes into messages
        // such as "objects[2].name".
        std::size_t index;
    };

    std::string Display(const std::string& id) const { return (fs::path(contentDir_) / id).generic_string(); }

    // Stores the file only after it has parsed, so a failed parse leaves no entry in files_. The
    // returned reference stays valid as more files are added, since the map holds pointers.
    const SourceFile& Parse(const std::string& id, std::string_view text, const std::string& display) {
        auto file = std::make_unique<SourceFile>();
        file->id = id;
        file->display = display;
        try {
            file->document = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
            file->lines = JsonLines(text, file->document);
        } catch (const Json::parse_error& error) {
            std::string reason = error.what();
            // Cuts the library's "[json.exception...] " prefix, keeping the readable rest.
            if (auto bracket = reason.find("] "); bracket != std::string::npos) reason = reason.substr(bracket + 2);
            throw ContentError(display, "", "", "", "not valid JSON: " + reason);
        }
        auto& stored = files_[id];
        stored = std::move(file);
        return *stored;
    }

    // `from` is the file that names this one, for the message when it cannot be read.
    const SourceFile& ParseFile(const std::string& id, const SourceFile* from) {
        // A file that is both included and named as a template is parsed once and shared.
        if (auto it = files_.find(id); it != files_.end()) return *it->second;
        std::ifstream in(fs::path(contentDir_) / id, std::ios::binary);
        if (!in) {
            if (from) throw ContentError(from->display, "", "", "include", "cannot read '" + Display(id) + "'");
            throw ContentError(Display(id), "", "", "", "cannot read the file");
        }
        std::ostringstream text;
        text << in.rdbuf();
        return Parse(id, text.str(), Display(id));
    }

    // Walks the includes depth first. If the scene includes a.json and b.json, the order is a's
    // objects, b's, then the scene's; layers follow the same order. The id is marked as taken
    // before the includes are followed, which is what ends a circle: when a includes b and b
    // includes a, the second visit to a returns at once.
    void TakeFile(const SourceFile& file) {
        if (!taken_.insert(file.id).second) return;  // included twice, or in a circle
        const Json& document = file.document;
        if (!document.is_object())
            throw ContentError(
                file.display, "", "", "",
                "expected an object with include, templates and objects, found " + DescribeJson(document));
        // A misspelt key is an error here rather than a section silently ignored.
        for (auto& [key, value] : document.items())
            if (key != "include" && key != "templates" && key != "objects" && key != "physicsLayers")
                throw ContentError(file.display, "", "", key,
                                   "unknown key (a content file has include, templates, objects, physicsLayers)");

        // Included files come first: their objects go before this file's own.
        if (auto includes = document.find("include"); includes != document.end()) {
            if (!includes->is_array())
                throw ContentError(file.display, "", "", "include",
                                   "expected a list of file paths, found " + DescribeJson(*includes));
            for (auto& path : *includes) {
                if (!path.is_string())
                    throw ContentError(file.display, "", "", "include",
                                       "expected a file path, found " + DescribeJson(path));
                TakeFile(ParseFile(Normalized(path.get<std::string>()), &file));
            }
        }
        if (auto layers = document.find("physicsLayers"); layers != document.end()) TakeLayers(file, *layers);
        if (auto templates = document.find("templates"); templates != document.end()) {
            if (!templates->is_object())
                throw ContentError(file.display, "", "", "templates",
                                   "expected an object of templates by name, found " + DescribeJson(*templates));
            for (auto& [key, root] : templates->items()) {
                int line = file.LineOf(root);
                // The .json ending is what FindTemplate uses to tell files from names, so keeping
                // it out of named templates stops the two kinds from sharing a key. An empty key
                // would make BlueprintReader take the template for the scene.
                if (key.empty() || IsTemplateFile(key))
                    throw ContentError(file.display, line, key, "", "",
                                       "a template's name may not be empty or end in .json");
                if (!root.is_object())
                    throw ContentError(file.display, line, key, "", "",
                                       "expected an object, found " + DescribeJson(root));
                // Names are shared by all files of a load, so this also catches a clash between a
                // file and one it includes. origin_ supplies the file that had the name first.
                if (auto known = data_->templates.find(key); known != data_->templates.end())
                    throw ContentError(file.display, line, key, "", "",
                                       "a template of this name is already in " + origin_[key]->display);
                AddTemplate(key, file, root, RootName(root, key));
            }
        }
        if (auto objects = document.find("objects"); objects != document.end()) {
            if (!objects->is_array())
                throw ContentError(file.display, "", "", "objects",
                                   "expected a list of objects, found " + DescribeJson(*objects));
            // Only pointers are kept; the objects are read in Finish, when the layers and named
            // templates of all taken files are known.
            for (std::size_t i = 0; i < objects->size(); ++i) sceneObjects_.push_back({&file, &(*objects)[i], i});
        }
    }

    // Appends to the one list for the whole load, so duplicates and the limit are judged across
    // files.
    void TakeLayers(const SourceFile& file, const Json& layers) {
        if (!layers.is_array())
            throw ContentError(file.display, "", "", "physicsLayers",
                               "expected a list of layer names, found " + DescribeJson(layers));
        for (auto& layer : layers) {
            if (!layer.is_string() || layer.get_ref<const std::string&>().empty())
                throw ContentError(file.display, "", "", "physicsLayers",
                                   "expected a layer's name, found " + DescribeJson(layer));
            const std::string& name = layer.get_ref<const std::string&>();
            if (name == "Default" || std::find(layers_.begin(), layers_.end(), name) != layers_.end())
                throw ContentError(file.display, "", "", "physicsLayers",
                                   "the layer '" + name + "' is named twice (Default is always there)");
            layers_.push_back(name);
            // Default takes one of the kMaxLayers places but is not in layers_. If the maximum
            // were 32, the 31st name would pass and the 32nd would throw.
            if (static_cast<int>(layers_.size()) >= PhysicsLayers::kMaxLayers)
                throw ContentError(
                    file.display, "", "", "physicsLayers",
                    "at most " + std::to_string(PhysicsLayers::kMaxLayers - 1) + " layers besides Default");
        }
    }

    // The key must be new, as both callers check first: emplace does not replace an existing
    // entry, and the new template would be destroyed while pointer still referred to it. The
    // blueprint is filled later, when Finish reaches the pending entry.
    JsonTemplate* AddTemplate(const std::string& key, const SourceFile& file, const Json& root, std::string name) {
        auto made = std::make_unique<JsonTemplate>(std::move(name));
        JsonTemplate* pointer = made.get();
        data_->templates.emplace(key, std::move(made));
        origin_[key] = &file;
        sources_[pointer] = TemplateSource{key, &file, &root};
        pending_.push_back({pointer, key, &file, &root});
        return pointer;
    }

    std::string contentDir_;
    std::unique_ptr<LoadedData> data_;
    std::map<std::string, std::unique_ptr<SourceFile>> files_;
    // Ids of files whose sections have been collected. files_ is wider: it also holds files parsed
    // just as templates.
    std::set<std::string> taken_;
    std::map<std::string, const SourceFile*> origin_;
    std::map<const Template*, TemplateSource> sources_;
    std::vector<PendingTemplate> pending_;
    std::vector<SceneObject> sceneObjects_;
    std::vector<std::string> layers_;  // after Default, in the order the files are read
};

}  // namespace

LoadedContent::LoadedContent(std::unique_ptr<LoadedData> data) : data_(std::move(data)) {}
// The moves and the destructor are defined here because the header only declares LoadedData, and
// unique_ptr needs the full type to delete it.
LoadedContent::LoadedContent(LoadedContent&&) noexcept = default;
LoadedContent& LoadedContent::operator=(LoadedContent&&) noexcept = default;
LoadedContent::~LoadedContent() = default;

void LoadedContent::BuildScene(Scene& scene) const {
    // Has to stay alive until BuildBlueprint is done; it ends with this function.
    Scene::Construction construction(scene);
    BuildBlueprint(data_->scene, scene, nullptr);
}

// Unlike the loader's look-up, this does not go to the disk: a template file that nothing named
// during the load gives an empty reference. "./door.json" still finds "door.json" through the
// second look-up.
TemplateRef LoadedContent::FindTemplate(std::string_view reference) const {
    auto it = data_->templates.find(reference);
    if (it == data_->templates.end() && IsTemplateFile(reference))
        it = data_->templates.find(Normalized(std::string(reference)));
    return it == data_->templates.end() ? TemplateRef() : TemplateRef(it->second.get());
}

// The map's order makes the list sorted. Template files appear under their normalized path.
std::vector<std::string> LoadedContent::TemplateNames() const {
    std::vector<std::string> names;
    for (auto& [name, made] : data_->templates) names.push_back(name);
    return names;
}

LoadedContent Load(const std::string& contentDir, const std::string& sceneFile) {
    Loader loader(contentDir);
    loader.TakeSceneFile(sceneFile);
    return loader.Finish();
}

LoadedContent LoadText(std::string_view text, const std::string& fileName, const std::string& contentDir) {
    Loader loader(contentDir);
    loader.TakeSceneText(text, fileName);
    return loader.Finish();
}

// The second form is returned without a check, so if neither file exists, the error comes from
// loading and names <name>/scene.json.
std::string SceneFileFor(const std::string& contentDir, const std::string& sceneName) {
    std::string single = sceneName + ".json";
    if (fs::is_regular_file(fs::path(contentDir) / single)) return single;
    return sceneName + "/scene.json";
}

LoadedContent LoadScene(Scene& scene, const std::string& contentDir, const std::string& sceneFile) {
    // Loading is complete before the scene is touched, so a ContentError thrown here leaves it
    // unchanged. The caller must keep the returned content, which owns the templates.
    LoadedContent content = Load(contentDir, sceneFile);
    content.BuildScene(scene);
    return content;
}

LoadedContent LoadSceneFromText(Scene& scene, std::string_view text, const std::string& fileName,
                                const std::string& contentDir) {
    LoadedContent content = LoadText(text, fileName, contentDir);
    content.BuildScene(scene);
    return content;
}

}  // namespace Engine::Content
