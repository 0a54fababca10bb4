/*
 * Loads scenes from JSON content, turns them into a report with SceneReportJson, and checks the
 * parsed report against known values. The first test reads a fixture and compares paths, activity
 * flags and component fields. The second checks that WriteSceneReport puts the same text in a
 * file. The last uses the inline kPanel content to check screen layout, looking objects up by path
 * through Entry. Screen size is state outside the scene, so that test sets it before loading and
 * puts it back afterwards.
 */
#include "content_test_components.h"
#include "core_test_support.h"
#include "engine/content/Content.h"
#include "engine/content/SceneReport.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScreenControl.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace Engine;
using Json = nlohmann::json;

namespace {

// The macro must expand to a string literal, since it is joined to the next literal at compile
// time.
const std::string kFixtures = TARNBOLT_SOURCE_DIR "/tests/engine/fixtures/content";

TEST(SceneReport, ListsEveryObjectWithItsActivityAndItsComponentsFieldsAsContentWritesThem) {
    Scene scene;
    auto content = Content::LoadScene(scene, kFixtures, "every_kind.json");
    // One frame has to run first, because the report is expected to give frame 1.
    scene.RunFrame(EngineTest::kFrame);
    Json report = Json::parse(SceneReportJson(scene));

    EXPECT_EQ(report["frame"], 1);
    std::vector<std::string> paths;
    for (auto& object : report["objects"]) paths.push_back(object["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"Ground", "Probe", "Holder", "Holder/Marked"}));

    // The fixed indices here and below rely on the object order checked just above.
    const Json& marked = report["objects"][3];
    // The two flags differ on this object: its own switch is on while it counts as inactive, so a
    // report that mixed them up would fail here.
    EXPECT_EQ(marked["active"], false);
    EXPECT_EQ(marked["activeSelf"], true);
    EXPECT_EQ(marked["components"][0]["type"], "ContentMarker");
    EXPECT_EQ(marked["components"][0]["fields"]["value"], 42);
    EXPECT_EQ(report["objects"][0]["position"], Json::parse("[0, -5, 0]"));

    const Json& probe = report["objects"][1]["components"][0];
    EXPECT_EQ(probe["type"], "ContentProbe");
    const Json& fields = probe["fields"];
    EXPECT_EQ(fields["speed"].dump(), "0.1");  // the float as content wrote it, not 0.10000000149
    EXPECT_EQ(fields["label"], "Buy");
    EXPECT_TRUE(fields["note"].is_null());
    EXPECT_EQ(fields["target"], "Holder/Marked");
    EXPECT_EQ(fields["marker"], "Holder/Marked");
    EXPECT_EQ(fields["spawn"], "Turret");
    EXPECT_EQ(fields["price"], Json::parse(R"({"Amount": 100.0, "Tier": 1})"));
    EXPECT_EQ(fields["entries"][0]["Look"], "Shell");
    EXPECT_EQ(fields["targets"], Json::parse(R"(["Ground", null, "Holder"])"));
    // The report's decimal text parses as a double, which need not equal the widened float.
    // Narrowing it back to float makes an exact comparison with 128 / 255 (about 0.502) possible.
    EXPECT_EQ(static_cast<float>(fields["tint"][3].get<double>()), 128 / 255.0f);
}

TEST(SceneReport, WritesTheSameTextToAFileAndRefusesAPathItCannotWrite) {
    Scene scene;
    auto content = Content::LoadScene(scene, kFixtures, "every_kind.json");
    auto path = std::filesystem::path(TARNBOLT_BINARY_DIR) / "content_report_test.json";
    WriteSceneReport(scene, path.string());
    std::ifstream in(path);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), SceneReportJson(scene));
    // With the file gone, the path below leads through folders that do not exist, so the write has
    // to fail.
    std::filesystem::remove(path);

    EXPECT_THROW(WriteSceneReport(scene, (path / "no" / "such" / "folder.json").string()), std::runtime_error);
}

// Returns a pointer into the report, valid only while that report lives unchanged, or null when no
// object has the path.
const Json* Entry(const Json& report, const std::string& path) {
    for (const Json& object : report["objects"])
        if (object["path"] == path) return &object;
    return nullptr;
}

// On a screen twice the design size: rectangles in pixels, labels drawn two pixels per canvas unit.
const char* kPanel = R"({
  "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Close", "components": [
        {"type": "RectTransform", "fields": {"AnchorMin": [0.5, 1], "AnchorMax": [0.5, 1], "Pivot": [0.5, 1],
                                             "Position": [0, -40], "Size": [300, 100]}},
        {"type": "Image", "fields": {"Picture": {"Shape": "RoundedBox", "Color": "#20a040"}}},
        {"type": "Button"}],
       "children": [
        {"name": "Caption", "components": [{"type": "Label", "fields": {"Text": "Close", "FontSize": 30}}]}]},
      {"name": "Hidden", "active": false, "components": [
        {"type": "RectTransform", "fields": {"Size": [10, 10]}}, {"type": "Label", "fields": {"Text": "x"}}]}
    ]}
  ]
})";

TEST(SceneReport, GivesEachShownElementItsScreenRectanglePixelsPerCanvasUnitAndDrawingOrder) {
    SetScreenSize(1440, 2560);
    Scene scene;
    auto content = Content::LoadSceneFromText(scene, kPanel, "panel.json");
    scene.RunFrame(EngineTest::kFrame);
    Json report = Json::parse(SceneReportJson(scene));
    // Restored before the first assertion, because a failing ASSERT leaves the test at once and
    // later tests would then see the doubled screen.
    SetScreenSize(720, 1280);

    const Json* close = Entry(report, "Canvas/Close");
    ASSERT_NE(close, nullptr);
    // At two pixels per unit the size is 600 by 200. Horizontally, the anchor at 720 less half the
    // width gives 420. Vertically, the top edge is 2560 - 80 = 2480, less the height of 200 gives
    // 2280, counted from the bottom of the screen.
    EXPECT_EQ((*close)["layout"]["rect"], Json::parse("[420, 2280, 600, 200]"));  // bottom 40 units up
    EXPECT_EQ((*close)["layout"]["pixelsPerUnit"], 2);
    EXPECT_EQ((*close)["layout"]["worldSpace"], false);
    EXPECT_FALSE((*close)["layout"].contains("clip"));
    // A child without a rectangle of its own fills its parent.
    EXPECT_EQ((*Entry(report, "Canvas/Close/Caption"))["layout"]["rect"], (*close)["layout"]["rect"]);
    // An inactive object is still listed, but without a layout entry.
    EXPECT_FALSE(Entry(report, "Canvas/Hidden")->contains("layout"));
    EXPECT_EQ((*Entry(report, "Canvas"))["layout"]["rect"], Json::parse("[0, 0, 1440, 2560]"));
    // Drawn in turn: the canvas, the button over it, its caption over the button.
    EXPECT_EQ((*Entry(report, "Canvas"))["layout"]["drawOrder"], 0);
    EXPECT_EQ((*close)["layout"]["drawOrder"], 1);
    EXPECT_EQ((*Entry(report, "Canvas/Close/Caption"))["layout"]["drawOrder"], 2);
}

}  // namespace
