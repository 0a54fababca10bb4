/*
 * Checks that a template loaded from content yields complete, independent copies. Both tests load
 * the same fixture, look up its turret template and instantiate it inside a scene. One compares
 * references across two copies living side by side and follows a template reference onward; the
 * other alters each copy after recording it and expects the next to match the first.
 */
#include "content_test_components.h"
#include "core_test_support.h"
#include "engine/content/Content.h"
#include "engine/content/SceneReport.h"
#include "engine/core/Scene.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <string>

using namespace Engine;
using namespace ContentTest;

namespace {

// The macro has to expand to a string literal, because the path is joined to it by
// adjacent-literal concatenation.
const std::string kFixtures = TARNBOLT_SOURCE_DIR "/tests/engine/fixtures/content";

TEST(ContentTemplate, ReferencesInsideTheTemplateResolveToTheCopysOwnObjects) {
    auto content = Content::Load(kFixtures, "every_kind.json");
    TemplateRef turret = content.FindTemplate("Turret");
    ASSERT_TRUE(turret);
    Scene scene;
    // Two parents with different names give the copies different paths, Left/Turret and
    // Right/Turret, so a reference into the wrong copy shows up in the path check.
    GameObject& left = CreateObject("Left");
    GameObject& right = CreateObject("Right");
    GameObject& first = Instantiate(turret, left);
    GameObject& second = Instantiate(turret, right);

    for (GameObject* copy : {&first, &second}) {
        SCOPED_TRACE(copy->Path());
        EXPECT_EQ(copy->Name(), "Turret");
        EXPECT_EQ(copy->LocalPosition(), (Vector3{1, 2, 0}));
        auto* probe = copy->GetComponent<ContentProbe>();
        ASSERT_NE(probe, nullptr);
        GameObject* barrel = copy->Find("Barrel");
        ASSERT_NE(barrel, nullptr);
        EXPECT_EQ(probe->target, copy->Find("Barrel/Tip"));
        EXPECT_EQ(probe->marker, barrel->GetComponent<ContentMarker>());
        ASSERT_EQ(probe->targets.size(), 2u);
        EXPECT_EQ(probe->targets[0], copy);
        EXPECT_EQ(probe->targets[1], barrel);
        EXPECT_EQ(probe->spawn, content.FindTemplate("templates/shell.json"));
        EXPECT_NEAR(barrel->LocalEulerAngles().z, 45, 1e-3);
        // The tip is inactive, so Find has to reach inactive objects too.
        EXPECT_FALSE(copy->Find("Barrel/Tip")->ActiveSelf());
        // Awake of the copy ran with its references already pointing into the copy.
        EXPECT_EQ(probe->seen.targetPath, copy->Path() + "/Barrel/Tip");
        EXPECT_EQ(probe->seen.markerValue, 7);
    }
    EXPECT_NE(first.GetComponent<ContentProbe>()->marker, second.GetComponent<ContentProbe>()->marker);

    // A template that refers to another: the copy made from the reference is the other template's.
    GameObject& shell = Instantiate(first.GetComponent<ContentProbe>()->spawn, Vector3{4, 0, 0});
    EXPECT_EQ(shell.Name(), "Shell");
    EXPECT_EQ(shell.LocalScale(), (Vector3{0.5f, 0.5f, 1}));
    EXPECT_EQ(shell.GetComponent<ContentMarker>()->value, 5);
}

TEST(ContentTemplate, EveryCopyIsEqualEvenAfterAnEarlierCopyWasChanged) {
    auto content = Content::Load(kFixtures, "every_kind.json");
    TemplateRef turret = content.FindTemplate("Turret");
    std::vector<std::string> reports;
    for (int i = 0; i < 3; ++i) {
        // A new scene in each round keeps the report down to one copy, while the template lives on
        // outside the loop.
        Scene scene;
        GameObject& copy = Instantiate(turret, Vector3{0, 0, 0});
        scene.RunFrame(EngineTest::kFrame);
        reports.push_back(SceneReportJson(scene));
        // Change the copy: the next copy must not see any of it.
        copy.GetComponent<ContentProbe>()->count = 99;
        copy.GetComponent<ContentProbe>()->levels.push_back(1);
        copy.Find("Barrel")->GetComponent<ContentMarker>()->value = -1;
        copy.Find("Barrel")->SetLocalPosition({9, 9, 9});
        Destroy(*copy.Find("Barrel/Tip"));
        scene.RunFrame(EngineTest::kFrame);
    }
    EXPECT_EQ(reports[1], reports[0]);
    EXPECT_EQ(reports[2], reports[0]);
    // Equal reports could also be empty ones; these two lines make sure the first holds the tip
    // and the marker's 7.
    EXPECT_NE(reports[0].find("\"Turret/Barrel/Tip\""), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("\"value\": 7"), std::string::npos) << reports[0];
}

}  // namespace
