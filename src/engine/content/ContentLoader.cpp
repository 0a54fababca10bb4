// Reading content files into checked blueprints: first the files and their includes, then the scene's
// objects, then every template the content names (templates may name further template files).
#include "engine/content/BlueprintBuilder.h"
#include "engine/content/Content.h"
#include "engine/content/FieldReader.h"
#include "engine/content/JsonTemplate.h"
#include "engine/content/JsonValues.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/Scene.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Engine::Content {

struct LoadedData {
    std::map<std::string, std::unique_ptr<JsonTemplate>, std::less<>> templates;
    Blueprint scene;
};

namespace {

namespace fs = std::filesystem;

struct SourceFile {
    std::string id;       // the path relative to the content folder
    std::string display;  // the path messages name
    Json document;
};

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

class Loader;

// Reads one blueprint: the scene's objects, or one template.
class BlueprintReader final : public ReadingContext {
public:
    BlueprintReader(Loader& loader, std::string templateKey, std::string rootName)
        : loader_(loader), templateKey_(std::move(templateKey)), rootName_(std::move(rootName)) {}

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
    const Template* FindTemplate(const std::string& reference) override;

private:
    struct ObjectSource {
        const SourceFile* file;
        std::string path;     // from the top of the scene, or from the template's root ("" for the root)
        std::string display;  // as messages name the object
        std::vector<const Json*> componentFields;
        std::vector<std::unique_ptr<Component>> prototypes;
    };

    bool InTemplate() const { return !templateKey_.empty(); }
    [[noreturn]] void FailAt(std::size_t object, const std::string& field, const std::string& problem) const;
    void AddObject(const SourceFile& file, const Json& json, int parent, std::string name);
    void ReadDescription(std::size_t index, const Json& json);
    void ReadComponents(std::size_t index, const Json& list);
    void ReadChildren(std::size_t index, const Json& list);

    Loader& loader_;
    std::string templateKey_;
    std::string rootName_;
    Blueprint blueprint_;
    std::vector<ObjectSource> sources_;
    std::map<std::string, int, std::less<>> byPath_;  // the first object of each path
    std::size_t current_ = 0;
};

class Loader {
public:
    explicit Loader(std::string contentDir)
        : contentDir_(std::move(contentDir)), data_(std::make_unique<LoadedData>()) {}

    void TakeSceneFile(const std::string& id) { TakeFile(ParseFile(Normalized(id), nullptr)); }
    void TakeSceneText(std::string_view text, const std::string& id) { TakeFile(Parse(Normalized(id), text, id)); }

    LoadedContent Finish() {
        BlueprintReader scene(*this, "", "");
        for (auto& [file, json, index] : sceneObjects_) scene.AddSceneObject(*file, *json, index);
        data_->scene = scene.Read();
        // Reading a template may name further template files: the list grows while it is walked.
        for (std::size_t i = 0; i < pending_.size(); ++i) {
            PendingTemplate pending = pending_[i];
            BlueprintReader reader(*this, pending.key, pending.made->Name());
            reader.AddTemplateRoot(*pending.file, *pending.root);
            pending.made->SetBlueprint(reader.Read());
        }
        return LoadedContent(std::move(data_));
    }

    const Template* FindTemplate(const std::string& reference) {
        if (auto it = data_->templates.find(reference); it != data_->templates.end()) return it->second.get();
        if (!IsTemplateFile(reference)) return nullptr;
        std::string id = Normalized(reference);
        if (auto it = data_->templates.find(id); it != data_->templates.end()) return it->second.get();
        if (!fs::is_regular_file(fs::path(contentDir_) / id)) return nullptr;
        const SourceFile& file = ParseFile(id, nullptr);
        if (!file.document.is_object())
            throw ContentError(file.display, "", "", "",
                               "a template file holds one object, found " + DescribeJson(file.document));
        return AddTemplate(id, file, file.document, RootName(file.document, fs::path(id).stem().string()));
    }

private:
    struct PendingTemplate {
        JsonTemplate* made;
        std::string key;
        const SourceFile* file;
        const Json* root;
    };
    struct SceneObject {
        const SourceFile* file;
        const Json* json;
        std::size_t index;
    };

    std::string Display(const std::string& id) const { return (fs::path(contentDir_) / id).generic_string(); }

    const SourceFile& Parse(const std::string& id, std::string_view text, const std::string& display) {
        auto file = std::make_unique<SourceFile>();
        file->id = id;
        file->display = display;
        try {
            file->document = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
        } catch (const Json::parse_error& error) {
            std::string reason = error.what();
            if (auto bracket = reason.find("] "); bracket != std::string::npos) reason = reason.substr(bracket + 2);
            throw ContentError(display, "", "", "", "not valid JSON: " + reason);
        }
        auto& stored = files_[id];
        stored = std::move(file);
        return *stored;
    }

    // `from` is the file that names this one, for the message when it cannot be read.
    const SourceFile& ParseFile(const std::string& id, const SourceFile* from) {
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

    void TakeFile(const SourceFile& file) {
        if (!taken_.insert(file.id).second) return;  // included twice, or in a circle
        const Json& document = file.document;
        if (!document.is_object())
            throw ContentError(
                file.display, "", "", "",
                "expected an object with include, templates and objects, found " + DescribeJson(document));
        for (auto& [key, value] : document.items())
            if (key != "include" && key != "templates" && key != "objects")
                throw ContentError(file.display, "", "", key,
                                   "unknown key (a content file has include, templates, objects)");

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
        if (auto templates = document.find("templates"); templates != document.end()) {
            if (!templates->is_object())
                throw ContentError(file.display, "", "", "templates",
                                   "expected an object of templates by name, found " + DescribeJson(*templates));
            for (auto& [key, root] : templates->items()) {
                if (key.empty() || IsTemplateFile(key))
                    throw ContentError(file.display, key, "", "", "a template's name may not be empty or end in .json");
                if (!root.is_object())
                    throw ContentError(file.display, key, "", "", "expected an object, found " + DescribeJson(root));
                if (auto known = data_->templates.find(key); known != data_->templates.end())
                    throw ContentError(file.display, key, "", "",
                                       "a template of this name is already in " + origin_[key]->display);
                AddTemplate(key, file, root, RootName(root, key));
            }
        }
        if (auto objects = document.find("objects"); objects != document.end()) {
            if (!objects->is_array())
                throw ContentError(file.display, "", "", "objects",
                                   "expected a list of objects, found " + DescribeJson(*objects));
            for (std::size_t i = 0; i < objects->size(); ++i) sceneObjects_.push_back({&file, &(*objects)[i], i});
        }
    }

    JsonTemplate* AddTemplate(const std::string& key, const SourceFile& file, const Json& root, std::string name) {
        auto made = std::make_unique<JsonTemplate>(std::move(name));
        JsonTemplate* pointer = made.get();
        data_->templates.emplace(key, std::move(made));
        origin_[key] = &file;
        pending_.push_back({pointer, key, &file, &root});
        return pointer;
    }

    std::string contentDir_;
    std::unique_ptr<LoadedData> data_;
    std::map<std::string, std::unique_ptr<SourceFile>> files_;
    std::set<std::string> taken_;
    std::map<std::string, const SourceFile*> origin_;
    std::vector<PendingTemplate> pending_;
    std::vector<SceneObject> sceneObjects_;
};

const Json& EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

void BlueprintReader::FailAt(std::size_t object, const std::string& field, const std::string& problem) const {
    const ObjectSource& source = sources_[object];
    throw ContentError(source.file->display, templateKey_, source.display, field, problem);
}

const Template* BlueprintReader::FindTemplate(const std::string& reference) { return loader_.FindTemplate(reference); }

int BlueprintReader::FindObject(const std::string& path) const {
    if (path.empty()) return -1;
    if (InTemplate() && path == ".") return 0;
    auto it = byPath_.find(path);
    return it == byPath_.end() ? -1 : it->second;
}

std::string BlueprintReader::MissingObject(const std::string& path) const {
    if (path.empty()) return "an empty path names no object (null is no object)";
    if (InTemplate()) return "no object '" + path + "' below the template's root (\".\" is the root itself)";
    return "no object '" + path + "' in the scene";
}

void BlueprintReader::AddSceneObject(const SourceFile& file, const Json& json, std::size_t index) {
    std::string where = "objects[" + std::to_string(index) + "]";
    if (!json.is_object())
        throw ContentError(file.display, "", "", where, "expected an object, found " + DescribeJson(json));
    auto name = json.find("name");
    if (name == json.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        throw ContentError(file.display, "", "", where + ".name", "a scene object needs a name (a non-empty text)");
    AddObject(file, json, -1, name->get<std::string>());
}

void BlueprintReader::AddTemplateRoot(const SourceFile& file, const Json& json) {
    AddObject(file, json, -1, rootName_);
}

void BlueprintReader::AddObject(const SourceFile& file, const Json& json, int parent, std::string name) {
    std::size_t index = sources_.size();
    ObjectSource source{&file, "", "", {}, {}};
    if (parent >= 0) {
        const std::string& above = sources_[static_cast<std::size_t>(parent)].path;
        source.path = above.empty() ? name : above + "/" + name;
    } else if (!InTemplate()) {
        source.path = name;
    }
    source.display = InTemplate() ? (source.path.empty() ? rootName_ : rootName_ + "/" + source.path) : source.path;
    byPath_.emplace(source.path, static_cast<int>(index));
    sources_.push_back(std::move(source));

    ObjectPlan plan;
    plan.name = std::move(name);
    plan.parent = parent;
    blueprint_.objects.push_back(std::move(plan));
    ReadDescription(index, json);
}

void BlueprintReader::ReadDescription(std::size_t index, const Json& json) {
    auto plan = [this, index]() -> ObjectPlan& { return blueprint_.objects[index]; };
    for (auto& [key, value] : json.items()) {
        if (key == "name") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
                FailAt(index, key, "expected a non-empty text, found " + DescribeJson(value));
            if (value.get_ref<const std::string&>().find('/') != std::string::npos)
                FailAt(index, key, "a name may not contain '/'");
        } else if (key == "position") {
            if (!ReadVector3(value, plan().position))
                FailAt(index, key, std::string("expected ") + kVector3Kind + ", found " + DescribeJson(value));
        } else if (key == "rotation") {
            Vector3 degrees{};
            float z = 0;
            if (ReadFloat(value, z))
                degrees = {0, 0, z};
            else if (!ReadVector3(value, degrees))
                FailAt(index, key,
                       "expected Euler angles in degrees, [x, y, z] or one number for z, found " + DescribeJson(value));
            plan().rotation = Quaternion::Euler(degrees);
        } else if (key == "scale") {
            Vector3 scale{1, 1, 1};
            float uniform = 0;
            if (ReadFloat(value, uniform))
                scale = {uniform, uniform, uniform};
            else if (value.is_array() && value.size() == 2 && ReadVector3(value, scale))
                scale.z = 1;
            else if (!ReadVector3(value, scale))
                FailAt(index, key, "expected [x, y, z], [x, y] or one number, found " + DescribeJson(value));
            plan().scale = scale;
        } else if (key == "active") {
            if (!ReadBool(value, plan().active))
                FailAt(index, key, std::string("expected ") + kBoolKind + ", found " + DescribeJson(value));
        } else if (key == "components") {
            ReadComponents(index, value);
        } else if (key != "children") {
            FailAt(index, key,
                   "unknown key (an object has name, position, rotation, scale, active, components, children)");
        }
    }
    // Children last, so that every object's plan comes after its parent's.
    if (auto children = json.find("children"); children != json.end()) ReadChildren(index, *children);
}

void BlueprintReader::ReadComponents(std::size_t index, const Json& list) {
    if (!list.is_array()) FailAt(index, "components", "expected a list, found " + DescribeJson(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& entry = list[i];
        std::string where = "components[" + std::to_string(i) + "]";
        if (!entry.is_object())
            FailAt(index, where, "expected {\"type\": ..., \"fields\": {...}}, found " + DescribeJson(entry));
        for (auto& [key, value] : entry.items())
            if (key != "type" && key != "fields")
                FailAt(index, where + "." + key, "unknown key (a component has type and fields)");
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string())
            FailAt(index, where + ".type", "a component needs its type's name");
        const ComponentType* found = FindComponentType(type->get_ref<const std::string&>());
        if (!found) FailAt(index, where + ".type", "unknown component type '" + type->get<std::string>() + "'");
        const Json* fields = &EmptyObject();
        if (auto given = entry.find("fields"); given != entry.end()) {
            if (!given->is_object())
                FailAt(index, where + ".fields", "expected an object of fields, found " + DescribeJson(*given));
            fields = &*given;
        }
        ObjectSource& source = sources_[index];
        source.componentFields.push_back(fields);
        source.prototypes.push_back(found->factory());
        blueprint_.objects[index].components.push_back(ComponentPlan{found, {}});
        ++blueprint_.componentCount;
    }
}

void BlueprintReader::ReadChildren(std::size_t index, const Json& list) {
    if (!list.is_array()) FailAt(index, "children", "expected a list of objects, found " + DescribeJson(list));
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& child = list[i];
        std::string where = "children[" + std::to_string(i) + "]";
        if (!child.is_object()) FailAt(index, where, "expected an object, found " + DescribeJson(child));
        auto name = child.find("name");
        if (name == child.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
            FailAt(index, where + ".name", "a child needs a name (a non-empty text)");
        AddObject(*sources_[index].file, child, static_cast<int>(index), name->get<std::string>());
    }
}

Blueprint BlueprintReader::Read() {
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        current_ = i;
        ObjectSource& source = sources_[i];
        auto& components = blueprint_.objects[i].components;
        for (std::size_t k = 0; k < components.size(); ++k) {
            FieldReader reader(*this, *source.componentFields[k], components[k].type->name + ".");
            source.prototypes[k]->DeclareFields(reader);
            reader.CheckEveryKeyUsed();
            components[k].fields = reader.TakePlan();
        }
    }
    return std::move(blueprint_);
}

}  // namespace

LoadedContent::LoadedContent(std::unique_ptr<LoadedData> data) : data_(std::move(data)) {}
LoadedContent::LoadedContent(LoadedContent&&) noexcept = default;
LoadedContent& LoadedContent::operator=(LoadedContent&&) noexcept = default;
LoadedContent::~LoadedContent() = default;

void LoadedContent::BuildScene(Scene& scene) const {
    Scene::Construction construction(scene);
    BuildBlueprint(data_->scene, scene, nullptr);
}

TemplateRef LoadedContent::FindTemplate(std::string_view reference) const {
    auto it = data_->templates.find(reference);
    if (it == data_->templates.end() && IsTemplateFile(reference))
        it = data_->templates.find(Normalized(std::string(reference)));
    return it == data_->templates.end() ? TemplateRef() : TemplateRef(it->second.get());
}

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

std::string SceneFileFor(const std::string& contentDir, const std::string& sceneName) {
    std::string single = sceneName + ".json";
    if (fs::is_regular_file(fs::path(contentDir) / single)) return single;
    return sceneName + "/scene.json";
}

LoadedContent LoadScene(Scene& scene, const std::string& contentDir, const std::string& sceneFile) {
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
