/*
 * Turns a running scene into indented JSON text and, on request, writes that text to a file. UI
 * layout runs first and its results are indexed by object; then a depth-first walk from the hidden
 * root appends one entry per object to a single flat array, parents before their children.
 * Component values reach the JSON through a field visitor that each component is handed, with
 * nested visitors for records and list elements. The index holds pointers into the layout results,
 * so those must outlive the walk.
 */
#include "engine/content/SceneReport.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/ObjectPathSteps.h"
#include "engine/core/Scene.h"
#include "engine/ui/UILayout.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float: 0.1f is written 0.1, not 0.10000000149.
Json Number(float value) {
    char text[32];
    // std::to_chars writes no terminator, so one is added for strtod; the shortest form of a float
    // fits easily in 32 characters.
    auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    // Parsing the short text as a double gives the JSON library a number it prints equally short;
    // widening the float directly would expose its extra digits.
    return std::strtod(text, nullptr);
}

Json Numbers(Vector3 v) { return Json::array({Number(v.x), Number(v.y), Number(v.z)}); }

Json Path(const GameObject* object) { return object ? Json(object->Path()) : Json(nullptr); }

// Writes the fields it is shown into a JSON object (or, for a list element, one value). It never
// changes a value; only a record held by a shared pointer is created when missing, by Fields.h.
class ReportVisitor final : public FieldVisitor {
public:
    // With `element` set, field names are ignored and `out` itself becomes the value, which lets
    // list entries be bare values.
    explicit ReportVisitor(Json& out, bool element = false) : out_(out), element_(element) {}

    void Field(const char* name, bool& value) override { Put(name, value); }
    void Field(const char* name, int& value) override { Put(name, value); }
    void Field(const char* name, float& value) override { Put(name, Number(value)); }
    void Field(const char* name, std::string& value) override { Put(name, value); }
    void Field(const char* name, Vector2& value) override {
        Put(name, Json::array({Number(value.x), Number(value.y)}));
    }
    void Field(const char* name, Vector3& value) override { Put(name, Numbers(value)); }
    void Field(const char* name, Color& value) override {
        Put(name, Json::array({Number(value.r), Number(value.g), Number(value.b), Number(value.a)}));
    }
    void Field(const char* name, TemplateRef& value) override {
        Put(name, value ? Json(value->Name()) : Json(nullptr));
    }
    void Field(const char* name, Ref<GameObject>& value) override { Put(name, Path(value.Get())); }
    void Refuse(const char*, const char*) override {}

protected:
    void OptionalText(const char* name, std::optional<std::string>& value) override {
        Put(name, value ? Json(*value) : Json(nullptr));
    }
    void ComponentField(const char* name, const char*, std::function<bool(Component*)>,
                        std::function<Component*()> current) override {
        Component* component = current();
        // A component is identified by its owner's path alone, so references to two components on
        // one object read the same.
        Put(name, component ? Path(&component->Owner()) : Json(nullptr));
    }
    void RecordField(const char* name, const std::function<void(FieldVisitor&)>& visitFields) override {
        Json record = Json::object();
        ReportVisitor inner(record);
        visitFields(inner);
        Put(name, std::move(record));
    }
    void ListField(const char* name, std::size_t size, const std::function<void(std::size_t)>&,
                   const std::function<void(std::size_t, FieldVisitor&)>& visitElement) override {
        Json list = Json::array();
        for (std::size_t i = 0; i < size; ++i) {
            // Starts as JSON null and stays so if the visit puts nothing; integers 1, 2 and 3 give
            // [1,2,3], while a record element becomes an object.
            Json element;
            ReportVisitor inner(element, true);
            visitElement(i, inner);
            list.push_back(std::move(element));
        }
        Put(name, std::move(list));
    }

private:
    using FieldVisitor::Field;

    // The ordered JSON type keeps insertion order, so fields appear in the order they are visited;
    // a repeated name replaces the earlier value.
    void Put(const char* name, Json value) {
        if (element_)
            out_ = std::move(value);
        else
            out_[name] = std::move(value);
    }

    Json& out_;
    bool element_;
};

// Where layout put the shown user-interface elements this frame, by object, with each one's place in
// the drawing order.
struct Placed {
    const UIPlacement* placement;
    int drawOrder;
};
using Placements = std::unordered_map<const GameObject*, Placed>;

Json ScreenRect(const Rect& rect) {
    return Json::array({Number(rect.X), Number(rect.Y), Number(rect.Width), Number(rect.Height)});
}

Json Layout(const UIPlacement& placement, int drawOrder) {
    Json layout = Json::object();
    layout["rect"] = ScreenRect(placement.screenRect);
    layout["pixelsPerUnit"] = Number(placement.pixelsPerUnit);
    layout["worldSpace"] = placement.worldSpace;
    // The key is left out for an unclipped element, so readers must treat "clip" as optional.
    if (placement.clipped) layout["clip"] = ScreenRect(placement.clip);
    layout["drawOrder"] = drawOrder;
    return layout;
}

void ReportChildren(const GameObject& parent, const std::string& parentPath, const Placements& placements,
                    Json& objects);

// `path` is the object's path, built along the walk: Path() per object would count the siblings of
// every ancestor again, quadratic in a row of thousands of hangars.
void ReportObject(const GameObject& object, const std::string& path, const Placements& placements, Json& objects) {
    Json entry = Json::object();
    entry["path"] = path;
    entry["active"] = object.ActiveInHierarchy();
    entry["activeSelf"] = object.ActiveSelf();
    entry["position"] = Numbers(object.Position());
    // Objects that layout did not place get no "layout" key at all.
    if (auto placed = placements.find(&object); placed != placements.end())
        entry["layout"] = Layout(*placed->second.placement, placed->second.drawOrder);
    Json components = Json::array();
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        Json fields = Json::object();
        ReportVisitor visitor(fields);
        component.DeclareFields(visitor);
        // The fields are moved only after DeclareFields has returned, because the visitor writes
        // through a reference to them.
        components.push_back(Json{{"type", ComponentTypeName(component)}, {"fields", std::move(fields)}});
    }
    entry["components"] = std::move(components);
    objects.push_back(std::move(entry));
    // Runs after the entry is appended, which keeps a parent ahead of its descendants in the flat
    // array.
    ReportChildren(object, path, placements, objects);
}

void ReportChildren(const GameObject& parent, const std::string& parentPath, const Placements& placements,
                    Json& objects) {
    // The keys only view the names, so these must stay alive and unchanged until the loop ends.
    std::unordered_map<std::string_view, int> seen;  // living children so far, by name
    for (int i = 0; i < parent.ChildCount(); ++i) {
        const GameObject& child = parent.Child(i);
        // Counting starts at 1: living children Hangar, Hangar, Tower get 1, 2, 1. A child that is
        // not alive takes its index from SameNameIndex and leaves the count alone.
        const int index = child.IsAlive() ? ++seen[child.Name()] : SameNameIndex(parent, child);
        const std::string step = PathStep(child.Name(), index);
        // An empty parent path marks the top level, where no slash is added: step "A" stays "A",
        // and its child "B" becomes "A/B".
        ReportObject(child, parentPath.empty() ? step : parentPath + "/" + step, placements, objects);
    }
}

}  // namespace

std::string SceneReportJson(Scene& scene) {
    WholeSceneAsked.Raise();
    // World elements are placed through the running scene's main camera; another scene's, or none,
    // leaves them out, as drawing would.
    const Camera* camera = Scene::Current() == &scene ? Camera::Main() : nullptr;
    const std::vector<UIPlacement> laidOut = LayOutUI(scene, camera);
    Placements placements;
    // The position in the layout result becomes the draw order, from 0; emplace keeps the first
    // placement should an object occur twice.
    for (std::size_t i = 0; i < laidOut.size(); ++i)
        placements.emplace(laidOut[i].object, Placed{&laidOut[i], static_cast<int>(i)});
    Json report = Json::object();
    report["frame"] = scene.FrameCount();
    report["time"] = scene.Time();
    Json objects = Json::array();
    // Find("") is the scene's hidden root object.
    const GameObject& root = *scene.Find("");
    ReportChildren(root, "", placements, objects);
    report["objects"] = std::move(objects);
    // dump throws if a string is not valid UTF-8.
    return report.dump(2) + "\n";
}

void WriteSceneReport(Scene& scene, const std::string& path) {
    // The text is complete before the file is opened, so an exception while building it leaves an
    // existing report untouched.
    std::string text = SceneReportJson(scene);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing before the test brings out errors still hidden by buffering; a failed open also
    // leaves the stream in a failed state, so one check covers both.
    out.flush();
    if (!out) throw std::runtime_error("cannot write the scene report to " + path);
}

}  // namespace Engine
