#pragma once
// Loading content: the scene and the templates described by JSON files in the content folder
// (the format is in docs/content.md).
//
// Everything is read and checked before the first object is made, so bad content fails with one
// ContentError (file, object, field) and leaves the scene as it was. The objects are then made
// inside one Scene::Construction: no Awake runs before every field and reference is filled.

#include "engine/content/ContentError.h"
#include "platform/Template.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;

namespace Content {

struct LoadedData;

/// Read and checked content. It owns the templates: keep it alive as long as the scene that uses them
/// (TemplateRefs into it are plain pointers).
class LoadedContent {
public:
    explicit LoadedContent(std::unique_ptr<LoadedData> data);
    LoadedContent(LoadedContent&&) noexcept;
    LoadedContent& operator=(LoadedContent&&) noexcept;
    ~LoadedContent();

    /// Makes the scene's objects (the "objects" of the scene file and of the files it includes) at the
    /// top of `scene`. Can be called for several scenes; each gets its own objects.
    void BuildScene(Scene& scene) const;

    /// A template by the name content refers to it with (a "templates" key, or a template file's path
    /// relative to the content folder); empty when there is none.
    TemplateRef FindTemplate(std::string_view reference) const;
    /// Every template's reference, sorted.
    std::vector<std::string> TemplateNames() const;

private:
    std::unique_ptr<LoadedData> data_;
};

/// Reads `sceneFile` (a path relative to `contentDir`) and everything it includes or refers to.
/// Throws ContentError.
LoadedContent Load(const std::string& contentDir, const std::string& sceneFile);
/// The same for content given as text, as if it were a file called `fileName`; files it includes or
/// refers to are read from `contentDir`.
LoadedContent LoadText(std::string_view text, const std::string& fileName, const std::string& contentDir = ".");

/// The scene file (relative to `contentDir`) that a scene name stands for: "<name>.json" when that
/// file exists, otherwise "<name>/scene.json" (so `demo` is content/demo/scene.json).
std::string SceneFileFor(const std::string& contentDir, const std::string& sceneName);

/// Load, then BuildScene into `scene`.
LoadedContent LoadScene(Scene& scene, const std::string& contentDir, const std::string& sceneFile);
LoadedContent LoadSceneFromText(Scene& scene, std::string_view text, const std::string& fileName = "text.json",
                                const std::string& contentDir = ".");

}  // namespace Content
}  // namespace Engine
