// Button bindings in content that call a method with one argument.
#include "ui_test_support.h"

#include "engine/content/Content.h"
#include "platform/ComponentTypes.h"

#include <gtest/gtest.h>

namespace ClickArgumentTest {

/// Writes each call with its argument.
class TankBrowser : public Engine::Component {
public:
    // Loads small scenes from JSON in which a button's OnClick list names a method and perhaps an
    // argument, clicks the button and compares the calls that arrive. The component's methods only
    // add a line to a shared list, so both the order and the value of the calls can be checked.
    // The macros below make the methods known under names such as TankBrowser.ChangeTank and fix
    // the kind of argument each takes. A binding that doesn't fit must fail when the scene loads,
    // before any click.
    void ChangeTank(int step) { calls.push_back("ChangeTank " + std::to_string(step)); }
    // std::to_string writes a float with six decimals, so 0.5 is recorded as "0.500000".
    void SetZoom(float zoom) { calls.push_back("SetZoom " + std::to_string(zoom)); }
    void SetSound(bool on) { calls.push_back(on ? "SetSound on" : "SetSound off"); }
    void Show(const std::string& page) { calls.push_back("Show " + page); }
    void Close() { calls.push_back("Close"); }
    std::vector<std::string> calls;
};

ENGINE_COMPONENT(TankBrowser);
// The type given here decides which JSON values the binding accepts as its Argument.
ENGINE_CLICK_ACTION_WITH(TankBrowser, ChangeTank, int);
ENGINE_CLICK_ACTION_WITH(TankBrowser, SetZoom, float);
ENGINE_CLICK_ACTION_WITH(TankBrowser, SetSound, bool);
ENGINE_CLICK_ACTION_WITH(TankBrowser, Show, std::string);
// Registered without an argument, so a binding to Close that has an Argument field is refused as
// having an unknown field.
ENGINE_CLICK_ACTION(TankBrowser, Close);

}  // namespace ClickArgumentTest

using namespace Engine;
using ClickArgumentTest::TankBrowser;

namespace {

// The binding is pasted between the brackets of the OnClick array, so the text may hold several
// bindings separated by commas.
std::string SceneWithBinding(const std::string& binding) {
    return R"({"objects": [{"name": "Preview", "components": [{"type": "TankBrowser"}]},
        {"name": "Arrow", "components": [{"type": "Button", "fields": {"OnClick": [)" +
           binding + "]}}]}]}";
}

struct BindingCase {
    const char* name;
    std::string binding;
    // The expected calls in the order of the bindings, since one click runs the whole list.
    std::vector<std::string> calls;
};

// GoogleTest finds this overload by the argument's type and prints the short name in place of the
// raw bytes of the struct.
void PrintTo(const BindingCase& c, std::ostream* out) { *out << c.name; }

class BoundClick : public ::testing::TestWithParam<BindingCase> {};

TEST_P(BoundClick, CallsTheMethodWithTheBindingsArgument) {
    Scene scene;
    auto content = Content::LoadSceneFromText(scene, SceneWithBinding(GetParam().binding), "preview.json");
    scene.RunFrame(EngineTest::kFrame);
    scene.Find("Arrow")->GetComponent<Button>()->Click();
    EXPECT_EQ(scene.Find("Preview")->GetComponent<TankBrowser>()->calls, GetParam().calls);
}

// A left-out argument reaches an int method as 0. The last parameter builds test names from the
// case names, which therefore may hold only letters, digits and underscores and must differ from
// each other.
INSTANTIATE_TEST_SUITE_P(
    Arguments, BoundClick,
    ::testing::Values(BindingCase{"TwoArrows",
                                  R"({"Target": "Preview", "Action": "TankBrowser.ChangeTank", "Argument": 1},
                       {"Target": "Preview", "Action": "TankBrowser.ChangeTank", "Argument": -1})",
                                  {"ChangeTank 1", "ChangeTank -1"}},
                      BindingCase{"Float",
                                  R"({"Target": "Preview", "Action": "TankBrowser.SetZoom", "Argument": 0.5})",
                                  {"SetZoom 0.500000"}},
                      BindingCase{"Bool",
                                  R"({"Target": "Preview", "Action": "TankBrowser.SetSound", "Argument": false})",
                                  {"SetSound off"}},
                      BindingCase{"Text",
                                  R"({"Target": "Preview", "Action": "TankBrowser.Show", "Argument": "Upgrades"})",
                                  {"Show Upgrades"}},
                      BindingCase{"ArgumentLeftOut",
                                  R"({"Target": "Preview", "Action": "TankBrowser.ChangeTank"})",
                                  {"ChangeTank 0"}},
                      BindingCase{"NoArgument", R"({"Target": "Preview", "Action": "TankBrowser.Close"})", {"Close"}}),
    [](const auto& param) { return std::string(param.param.name); });

// A plain test can share the name BoundClick because the parameterised suite is registered with
// its prefix, as Arguments/BoundClick.
TEST(BoundClick, AnArgumentOfTheWrongKindOrForAnActionWithoutOneIsRefused) {
    // Values aren't converted to fit: the text "+1" isn't read as a number, 0.5 isn't cut to 0,
    // and 1 doesn't count as true.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"Target": "Preview", "Action": "TankBrowser.ChangeTank", "Argument": "+1"})",
         "expected a whole number (32-bit), found the text \"+1\""},
        {R"({"Target": "Preview", "Action": "TankBrowser.ChangeTank", "Argument": 0.5})",
         "expected a whole number (32-bit), found the number 0.5"},
        {R"({"Target": "Preview", "Action": "TankBrowser.SetSound", "Argument": 1})",
         "expected true or false, found the number 1"},
        {R"({"Target": "Preview", "Action": "TankBrowser.Close", "Argument": 1})", "unknown field"},
    };
    for (const auto& [binding, problem] : cases) {
        SCOPED_TRACE(binding);
        // A new scene for each case, so nothing from an earlier load carries over.
        Scene scene;
        try {
            auto content = Content::LoadSceneFromText(scene, SceneWithBinding(binding), "preview.json");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& error) {
            // The path leads to the exact field. The index is 0 because it counts from zero and
            // each case has a single binding.
            EXPECT_EQ(error.Field(), "Button.OnClick[0].Argument");
            EXPECT_EQ(error.Problem(), problem);
        }
    }
}

}  // namespace
