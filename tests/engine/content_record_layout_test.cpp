// Records used as content values through the one description of their members that they already
// have (a layout), instead of a hand-written DeclareFields.
#include "engine/content/Content.h"
#include "engine/content/SceneReport.h"
#include "engine/core/Scene.h"
#include "platform/ComponentTypes.h"
#include "platform/RecordFields.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace RecordLayoutTest {

// Records in the shape of the save records: plain members, a record held by a shared pointer and a
// list of such records, described once by a layout.
struct Lid {
    bool Locked = false;
};
struct Item {
    std::optional<std::string> Name;
    int Count = 0;
};
struct Crate {
    float Weight = 0;
    std::optional<std::string> Label;
    std::shared_ptr<Lid> Cover;
    std::vector<std::shared_ptr<Item>> Items;
};

// Declared but not defined, so using a record that has no layout of its own fails to compile.
template <class R>
struct Layout;
template <>
struct Layout<Lid> {
    // Self is deduced, so the same description serves both a record that is being filled and a
    // const one that is only read.
    template <class Self, class Visitor>
    static void Visit(Self& r, Visitor&& visit) {
        visit("Locked", r.Locked);
    }
};
template <>
struct Layout<Item> {
    template <class Self, class Visitor>
    static void Visit(Self& r, Visitor&& visit) {
        visit("Name", r.Name);
        visit("Count", r.Count);
    }
};
template <>
struct Layout<Crate> {
    template <class Self, class Visitor>
    static void Visit(Self& r, Visitor&& visit) {
        // These texts are the keys that content must use, and they appear in the paths of errors.
        // Renaming one changes the content format even when the member keeps its name.
        visit("Weight", r.Weight);
        visit("Label", r.Label);
        visit("Cover", r.Cover);
        visit("Items", r.Items);
    }
};

class Depot : public Engine::Component {
public:
    // Made together with the component, because DeclareFields dereferences it without a check.
    // Each Depot starts with a crate of its own.
    std::shared_ptr<Crate> crate = std::make_shared<Crate>();
    void DeclareFields(Engine::FieldVisitor& f) override {
        // The wrapper refers to the crate and does not copy it, so values read through it land in
        // the component's own record. It is needed only for the duration of the call below.
        Engine::LayoutFields<Crate, Layout> fields{*crate};
        f.Field("crate", fields);
    }
};
ENGINE_COMPONENT(Depot);

}  // namespace RecordLayoutTest

using namespace Engine;
using RecordLayoutTest::Depot;

namespace {

// The template fills every member, including a null name, while the object Left sets the weight
// alone. Together they show both a full record and what becomes of members that are left out.
const char* kDepot = R"({
  "templates": {"Depot": {"components": [{"type": "Depot", "fields": {"crate": {
    "Weight": 2.5, "Label": "Spares", "Cover": {"Locked": true},
    "Items": [{"Name": "Bolt", "Count": 3}, {"Name": null, "Count": 1}]}}}]}},
  "objects": [{"name": "Left", "components": [{"type": "Depot", "fields": {"crate": {"Weight": 1}}}]}]
})";

TEST(RecordLayoutFields, ContentFillsARecordByTheNamesOfItsLayoutAndEveryCopyGetsItsOwn) {
    Scene scene;
    auto content = Content::LoadSceneFromText(scene, kDepot, "depot.json");
    auto& left = *scene.Find("Left")->GetComponent<Depot>();
    EXPECT_EQ(left.crate->Weight, 1);
    EXPECT_TRUE(left.crate->Items.empty());
    ASSERT_NE(left.crate->Cover, nullptr) << "a record member left out is made empty";

    // Two copies of one template are needed for the comparison of pointers below. If the shared
    // pointers were copied as they are, both crates would hold the same items and lid, and a
    // change in one copy would show in the other.
    GameObject& first = Instantiate(content.FindTemplate("Depot"), Vector3{});
    GameObject& second = Instantiate(content.FindTemplate("Depot"), Vector3{});
    auto& a = *first.GetComponent<Depot>()->crate;
    auto& b = *second.GetComponent<Depot>()->crate;
    EXPECT_EQ(a.Weight, 2.5f);
    EXPECT_EQ(a.Label, "Spares");
    EXPECT_TRUE(a.Cover->Locked);
    ASSERT_EQ(a.Items.size(), 2u);
    EXPECT_EQ(a.Items[0]->Name, "Bolt");
    EXPECT_EQ(a.Items[0]->Count, 3);
    EXPECT_EQ(a.Items[1]->Name, std::nullopt);
    EXPECT_NE(a.Items[0], b.Items[0]) << "copies share no records";
    EXPECT_NE(a.Cover, b.Cover);

    const std::string report = SceneReportJson(scene);
    // Left has no items, so the name Bolt has to come from the crate of one of the copies, reached
    // through the list of shared records.
    EXPECT_NE(report.find("\"Bolt\""), std::string::npos) << "the report walks the same members";
}

TEST(RecordLayoutFields, AMemberTheLayoutDoesNotNameIsRefusedWithItsPath) {
    Scene scene;
    try {
        auto content = Content::LoadSceneFromText(scene, R"({"objects": [{"name": "Left", "components": [
            {"type": "Depot", "fields": {"crate": {"Items": [{"Name": "Nut"}, {"Nmae": "Bolt"}]}}}]}]})",
                                                  "depot.json");
        FAIL() << "loaded";
    } catch (const ContentError& error) {
        // The path leads from the component through the crate to the list entry, counted from 0,
        // and ends with the key as the content spelt it. The first item is valid and is not
        // mentioned.
        EXPECT_EQ(error.Field(), "Depot.crate.Items[1].Nmae");
        EXPECT_EQ(error.Problem(), "unknown field");
    }
}

}  // namespace
