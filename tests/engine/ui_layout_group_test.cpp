// Layout groups arranging copied slots, and scroll areas clipping and dragging lists that outgrow
// their panel.
#include "ui_test_support.h"

#include "engine/content/Content.h"
#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTest;

namespace {

struct ArrangeCase {
    const char* name;
    LayoutDirection direction;
    LayoutPadding padding;
    Vector2 spacing, cellSize;
    int columns;
    std::vector<Rect> cells;
    Vector2 contentSize;
};

void PrintTo(const ArrangeCase& c, std::ostream* out) { *out << c.name; }

class Arrange : public ::testing::TestWithParam<ArrangeCase> {};

// Three children of own sizes 50 × 20, 60 × 30 and 70 × 40 in an element at (100, 200), 300 × 400.
TEST_P(Arrange, PlacesChildrenOneAfterAnotherWithPaddingSpacingAndCells) {
    const ArrangeCase& c = GetParam();
    LayoutGroup group;
    group.Direction = c.direction;
    group.Padding = c.padding;
    group.Spacing = c.spacing;
    group.CellSize = c.cellSize;
    group.Columns = c.columns;
    auto arranged = group.Arrange({100, 200, 300, 400}, {{50, 20}, {60, 30}, {70, 40}});
    EXPECT_EQ(arranged.cells, c.cells);
    EXPECT_EQ(arranged.contentSize, c.contentSize);
}

INSTANTIATE_TEST_SUITE_P(Directions, Arrange,
                         ::testing::Values(
                             // A column filling the width, each child as high as it is.
                             ArrangeCase{"Vertical",
                                         LayoutDirection::Vertical,
                                         {10, 5, 20, 15},
                                         {0, 8},
                                         {},
                                         0,
                                         {{110, 205, 270, 20}, {110, 233, 270, 30}, {110, 271, 270, 40}},
                                         {300, 126}},
                             // A row with a fixed cell width, filling the height.
                             ArrangeCase{"Horizontal",
                                         LayoutDirection::Horizontal,
                                         {10, 5, 20, 15},
                                         {4, 0},
                                         {80, 0},
                                         0,
                                         {{110, 205, 80, 380}, {194, 205, 80, 380}, {278, 205, 80, 380}},
                                         {278, 400}},
                             // As many 90-wide cells as fit 300 − 20: three columns with 5 between, then a second row.
                             ArrangeCase{"GridFitsTheWidth",
                                         LayoutDirection::Grid,
                                         {10, 10, 10, 10},
                                         {5, 5},
                                         {90, 50},
                                         0,
                                         {{110, 210, 90, 50}, {205, 210, 90, 50}, {300, 210, 90, 50}},
                                         {300, 70}},
                             ArrangeCase{"GridOfTwoColumns",
                                         LayoutDirection::Grid,
                                         {},
                                         {5, 5},
                                         {90, 50},
                                         2,
                                         {{100, 200, 90, 50}, {195, 200, 90, 50}, {100, 255, 90, 50}},
                                         {185, 105}}),
                         [](const auto& param) { return std::string(param.param.name); });

// The target shop: a slot template copied once per catalogue entry under one node.
class ShopList : public UIScene {
protected:
    void SetUp() override {
        UIScene::SetUp();
        content = Content::LoadSceneFromText(scene, R"({
          "templates": {"Slot": {"components": [
            {"type": "RectTransform", "fields": {"Size": [0, 100]}},
            {"type": "Image"}, {"type": "Button"}]}},
          "objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "List", "components": [
              {"type": "RectTransform", "fields": {"Size": [600, 300]}},
              {"type": "ScrollArea"},
              {"type": "LayoutGroup", "fields": {"Spacing": [0, 10], "Padding": {"Top": 20, "Bottom": 20}}}]}]}]
        })",
                                             "shop.json");
        list = scene.Find("Canvas/List");
        for (int i = 0; i < 10; ++i) {
            GameObject& slot = Instantiate(content->FindTemplate("Slot"), *list);
            slot.SetName("Slot" + std::to_string(i));
            slot.GetComponent<Button>()->OnClick().AddListener([this, i] { clicks.push_back(i); });
        }
        Frame();
    }
    Rect ScreenRectOf(int slot) {
        auto placements = LayOutUI(scene, nullptr);
        const UIPlacement* placement = FindPlacement(placements, list->Child(slot));
        return placement ? placement->screenRect : Rect{};
    }
    void Drag(Vector2 from, Vector2 to) {
        auto& input = InputState::Instance();
        input.Press(1, from);
        Frame();
        for (int step = 1; step <= 4; ++step) {
            input.Move(1, from + (to - from) * (static_cast<float>(step) / 4));
            Frame();
        }
        input.Release(1, to);
        Frame();
    }

    std::optional<Content::LoadedContent> content;
    GameObject* list = nullptr;
    std::vector<int> clicks;
};

// The list's 600 × 300 rectangle is centred on the 720 × 1280 screen: (60, 490) to (660, 790).
TEST_F(ShopList, CopiedSlotsStandOneBelowAnotherFillingTheListsWidth) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ScreenRectOf(i), (Rect{60, 510.0f + 110.0f * i, 600, 100})) << i;
    list->Child(1).SetActive(false);  // a hidden slot takes no place
    EXPECT_EQ(ScreenRectOf(2), (Rect{60, 620, 600, 100}));
    EXPECT_EQ(list->GetComponent<ScrollArea>()->ContentSize(), (Vector2{600, 20 + 9 * 110 - 10 + 20}));
}

TEST_F(ShopList, ADragScrollsTheListWithoutClickingAndATapClicksTheSlotUnderIt) {
    auto* scroll = list->GetComponent<ScrollArea>();
    Drag({360, 700}, {360, 480});  // the finger moves 220 px up: so does the list
    EXPECT_TRUE(clicks.empty()) << "a drag is no click";
    EXPECT_EQ(scroll->MaxScroll(), (Vector2{0, 1130 - 300}));
    EXPECT_NEAR(scroll->ScrollOffset().y, 220, 1e-3f);
    EXPECT_NEAR(ScreenRectOf(0).Y, 510 - 220, 1e-3f);

    // Slot 2 now stands at 510 + 220 − 220 = 510: a tap there clicks it.
    Tap({360, 550});
    EXPECT_EQ(clicks, std::vector<int>{2});
    // Slot 0 lies above the list's top edge: clipped, so a tap at its place reaches nothing.
    Tap({360, 300});
    EXPECT_EQ(clicks, std::vector<int>{2});

    Drag({360, 780}, {360, 100});  // far past the end: stops at the last slot
    EXPECT_NEAR(scroll->ScrollOffset().y, 830, 1e-3f);
    Drag({360, 500}, {360, 1200});
    EXPECT_NEAR(scroll->ScrollOffset().y, 830 - 700, 1e-3f);
    Drag({360, 500}, {360, 1200});  // and back to the top, no further
    EXPECT_NEAR(scroll->ScrollOffset().y, 0, 1e-3f);
}

}  // namespace
