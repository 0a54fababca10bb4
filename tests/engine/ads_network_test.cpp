// The simulated advertising network run frame by frame: initialisation and loading times, what a
// showing covers and how it ends, scripted results, refusals, the banner, and that every callback
// comes from a frame rather than from the call that caused it.
#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdOverlay.h"
#include "engine/ads/AdsControl.h"
#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "engine/input/InputState.h"
#include "engine/ui/InputStep.h"
#include "platform/Advertising.h"
#include "platform/Input.h"
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::AdNetwork;
using Engine::ShowResult;
namespace Ad = Engine::Advertisement;

// RunFor counts 60 frames to the second, so the two must change together.
constexpr float kFrame = 1.0f / 60.0f;

/// Writes each callback as "ready rewardedVideo", "start video", "finish video Skipped", "error".
class CallbackLog : public Engine::Component, public Engine::AdvertisingListener {
public:
    void OnAdvertisingReady(const std::string& placement) override { Add("ready " + placement); }
    // The message is dropped: the tests check that an error came and in what order, not its
    // wording.
    void OnAdvertisingError(const std::string&) override { Add("error"); }
    void OnAdvertisingStart(const std::string& placement) override { Add("start " + placement); }
    void OnAdvertisingFinish(const std::string& placement, ShowResult result) override {
        Add("finish " + placement + " " + Engine::ShowResultName(result));
    }
    // Both checks run on every line logged, so each test that causes a callback also tests its
    // timing: not within the causing call, and not while the scene is still working through a
    // frame.
    void Add(std::string line) {
        EXPECT_FALSE(insideCall) << line << " arrived inside the call that caused it";
        EXPECT_FALSE(Engine::Scene::Current()->InFrame()) << line << " arrived amid a frame";
        lines.push_back(std::move(line));
    }
    /// The lines since the last Take.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
    bool insideCall = false;
};

// Holds one network with short, whole-second times and one listener. Tests call BringUp, then
// Show, then run frames and compare the lines from Take; the scripted, capped and refused cases
// vary this path.
class AdNetworkTest : public ::testing::Test {
protected:
    AdNetworkTest() {
        auto& object = scene.CreateObject("AdNetwork", nullptr);
        network = &object.AddComponent<AdNetwork>();
        network->initializeSeconds = 1;
        network->loadSeconds = 2;
        network->rewardedSeconds = 5;
        network->videoSeconds = 6;
        network->skippableAfterSeconds = 3;
        network->plainGapSeconds = 0;  // the frequency cap has a test of its own
        network->plainGraceSeconds = 0;
        log = &scene.CreateObject("Listener", nullptr).AddComponent<CallbackLog>();
        Ad::AddListener(*log);
    }
    // These two switches are set through static calls rather than on the scene, so they are put
    // back here, even after a test that stopped at a failed ASSERT.
    ~AdNetworkTest() override {
        Engine::Ads::SetSupported(true);
        Engine::Ads::SetUnattended(false);
    }

    // Runs whole frames, rounded to the nearest: 0.95 s is 57 frames. Adding 0.5 keeps a product
    // that lands just under a whole number from losing a frame.
    void RunFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) scene.RunFrame(kFrame);
    }
    /// Initialised and every placement loaded.
    void BringUp() {
        Ad::Initialize("1234567", true);
        // 1 s to initialise and 2 s to load, with 0.1 s (six frames) to spare.
        RunFor(3.1);
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(Ad::IsReady("rewardedVideo"));
        // Drops the ready lines, so a test's first Take holds only what it caused itself.
        log->Take();
    }
    // The flag is up just for the length of the call, so a callback made directly from Ad::Show
    // fails in CallbackLog::Add.
    void Show(const char* placement) {
        log->insideCall = true;
        Ad::Show(placement);
        log->insideCall = false;
    }
    // These helpers dereference the result of Find unchecked. They rely on the overlay objects
    // existing, though inactive, before anything is shown.
    Engine::GameObject& FullScreen() { return *scene.Find("AdNetwork/AdCanvas/Advertisement"); }
    Engine::GameObject& Banner() { return *scene.Find("AdNetwork/AdCanvas/Banner"); }
    Engine::Button& Button(const char* name) {
        return *scene.Find(std::string("AdNetwork/AdCanvas/Advertisement/") + name)->GetComponent<Engine::Button>();
    }

    // The scene owns the objects; network and log are borrowed pointers that are valid only as
    // long as it lives.
    Engine::Scene scene;
    AdNetwork* network = nullptr;
    CallbackLog* log = nullptr;
};

TEST_F(AdNetworkTest, InitialisationAndLoadingTakeTheirTimeAndReportReadyFromAFrame) {
    scene.RunFrame(kFrame);
    log->insideCall = true;
    Ad::Initialize("1234567", false);
    log->insideCall = false;
    EXPECT_FALSE(Ad::IsInitialized());
    EXPECT_EQ(network->GameId(), "1234567");

    // 57 frames fall short of the 1 s initialisation and six more pass it at 1.05 s. Loading
    // starts only then, so 1.9 s later, at 2.95 s, nothing is ready, and at 3.05 s both placements
    // are.
    RunFor(0.95);
    EXPECT_FALSE(Ad::IsInitialized());
    RunFor(0.1);
    EXPECT_TRUE(Ad::IsInitialized());
    EXPECT_FALSE(Ad::IsReady("rewardedVideo"));

    RunFor(1.9);
    EXPECT_FALSE(Ad::IsReady("video"));
    RunFor(0.1);
    EXPECT_TRUE(Ad::IsReady("rewardedVideo"));
    EXPECT_TRUE(Ad::IsReady("video"));
    EXPECT_FALSE(Ad::IsReady("banner"));
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"ready rewardedVideo", "ready video"}));
}

TEST_F(AdNetworkTest, ARewardedAdvertisementCoversTheScreenUntilItsCloseButtonIsPressed) {
    BringUp();
    Show("rewardedVideo");
    EXPECT_FALSE(Ad::IsReady("rewardedVideo")) << "a shown advertisement is used up";
    EXPECT_TRUE(log->lines.empty());

    scene.RunFrame(kFrame);
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"start rewardedVideo"}));
    EXPECT_TRUE(FullScreen().ActiveInHierarchy());
    EXPECT_FALSE(Button("CloseButton").Owner().ActiveInHierarchy());
    EXPECT_FALSE(Button("SkipButton").Owner().ActiveInHierarchy()) << "a rewarded advertisement cannot be skipped";

    // The countdown is 5 s: 4.9 s falls short of it and 0.2 s more passes it. With no scripted
    // result and no unattended mode, its end only brings up the close button.
    RunFor(4.9);
    EXPECT_FALSE(network->CanClose());
    EXPECT_GT(network->SecondsLeft(), 0);
    RunFor(0.2);
    ASSERT_TRUE(Button("CloseButton").Owner().ActiveInHierarchy());
    RunFor(10);
    EXPECT_TRUE(FullScreen().ActiveInHierarchy()) << "it waits for the player";
    EXPECT_TRUE(log->lines.empty());

    // The click itself reports nothing; the finish line and the hidden overlay are checked after
    // the next frame.
    Button("CloseButton").Click();
    scene.RunFrame(kFrame);
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"finish rewardedVideo Finished"}));
    EXPECT_FALSE(FullScreen().ActiveInHierarchy());

    // Loading starts over once the showing has closed and takes the same 2 s as the first time.
    RunFor(2.05);
    EXPECT_TRUE(Ad::IsReady("rewardedVideo")) << "it loads again after the showing";
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"ready rewardedVideo"}));
}

/// Notes whether the game saw a finger in the last frame.
struct GameTouchWatch : Engine::Component {
    int touches = 0;
    // Overwritten in each update, so the value tells about the latest frame only and does not add
    // up.
    void Update() override { touches = Engine::Input::TouchCount(); }
};

TEST_F(AdNetworkTest, AFullScreenAdvertisementTakesEveryTouchFromTheGame) {
    // The fixture sets no input hook, so this test adds one that runs the UI input step as part of
    // the frame; the presses below are written straight to InputState.
    scene.SetHooks({.input = [this] { Engine::RunInputStep(scene); }, .draw = {}});
    auto& watch = scene.CreateObject("Game", nullptr).AddComponent<GameTouchWatch>();
    BringUp();
    Show("video");
    scene.RunFrame(kFrame);
    ASSERT_TRUE(FullScreen().ActiveInHierarchy());
    auto& input = Engine::InputState::Instance();
    input.Press(5, {100, 900});  // a drag, or the two fingers a mouse wheel makes
    scene.RunFrame(kFrame);
    input.Move(5, {300, 700});
    scene.RunFrame(kFrame);
    EXPECT_EQ(watch.touches, 0);
    input.Release(5, {300, 700});
    scene.RunFrame(kFrame);

    // Past the 3 s after which skipping is allowed, but well before the 6 s end of the video.
    RunFor(3.1);
    network->Skip();
    RunFor(0.1);
    ASSERT_FALSE(FullScreen().ActiveInHierarchy());
    // The same press at the same place now reaches the game, which shows that the overlay took the
    // earlier one and not some other rule.
    input.Press(5, {100, 900});
    scene.RunFrame(kFrame);
    EXPECT_EQ(watch.touches, 1);
    // InputState is a single shared instance and finger 5 is still down, so it is cleared before
    // the next test.
    Engine::ResetInput();
}

TEST_F(AdNetworkTest, PlainAdvertisementsAreCappedAfterInitialisationAndAfterEachShowing) {
    network->plainGraceSeconds = 20;
    network->plainGapSeconds = 10;
    network->results = {};
    BringUp();  // 3.1 s after initialisation began
    EXPECT_TRUE(Ad::IsReady("rewardedVideo")) << "rewarded advertisements are never capped";
    EXPECT_FALSE(Ad::IsReady("video")) << "none in the first seconds of a game";
    // A capped placement is refused like one that is not loaded: an error, then a Failed finish,
    // and no overlay.
    Show("video");
    scene.RunFrame(kFrame);
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"error", "finish video Failed"}));
    EXPECT_FALSE(network->IsShowing());

    // 3.1 s, one frame and 16.5 s make about 19.6 s since Initialize was called, short of the 20.
    // The next 1.5 s reach 21.1 s, which is enough even when counted from the end of the 1 s
    // initialisation.
    RunFor(16.5);
    EXPECT_FALSE(Ad::IsReady("video"));
    RunFor(1.5);  // 20 s after initialisation
    ASSERT_TRUE(Ad::IsReady("video"));
    // With a scripted result the showing closes itself when its countdown ends, so no button press
    // is needed here.
    network->ScriptResult(ShowResult::Finished);
    Show("rewardedVideo");
    RunFor(5.1);  // the rewarded countdown of 5 s, then it closes
    ASSERT_FALSE(network->IsShowing());
    log->Take();

    struct Moment {
        double after;  // seconds run since the last check
        bool ready;
    };
    // The steps add up. The rewarded showing closed about 0.1 s ago, so the first check falls near
    // 9.6 s of the 10 s gap and the second near 10.2 s.
    for (const Moment m : {Moment{9.5, false}, Moment{0.6, true}}) {
        RunFor(m.after);
        EXPECT_EQ(Ad::IsReady("video"), m.ready) << "the gap after any showing";
    }
    Show("video");
    scene.RunFrame(kFrame);
    EXPECT_TRUE(network->IsShowing());
}

TEST_F(AdNetworkTest, APlainAdvertisementCanBeSkippedFromItsSkipTimeOn) {
    BringUp();
    Show("video");
    scene.RunFrame(kFrame);
    Button("SkipButton").Click();  // not showing yet: does nothing
    // One frame and 2.9 s are just under the 3 s skip time; 0.2 s more is just over it. The early
    // click is not remembered, or the showing would have ended by now.
    RunFor(2.9);
    EXPECT_FALSE(Button("SkipButton").Owner().ActiveInHierarchy());
    RunFor(0.2);
    ASSERT_TRUE(Button("SkipButton").Owner().ActiveInHierarchy());
    EXPECT_TRUE(FullScreen().ActiveInHierarchy());
    Button("SkipButton").Click();
    scene.RunFrame(kFrame);
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"start video", "finish video Skipped"}));
    EXPECT_FALSE(FullScreen().ActiveInHierarchy());
}

// One scripted showing: the result queued, where it is shown, how long it lasts and whether the
// overlay appears at all.
struct ScriptCase {
    ShowResult scripted;
    const char* placement;
    double endsAfter;  // seconds of showing
    bool covers;
};

class ScriptedResults : public AdNetworkTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptedResults, EachShowingEndsAsScripted) {
    const ScriptCase& c = GetParam();
    BringUp();
    network->ScriptResult(c.scripted);
    const double shownAt = scene.Time();
    Show(c.placement);
    scene.RunFrame(kFrame);
    EXPECT_EQ(FullScreen().ActiveInHierarchy(), c.covers);
    // Runs frames until a finish line arrives, at most 1200 of them (20 s, against 6 s for the
    // longest case), so a showing that never ends fails the test instead of hanging it.
    ASSERT_TRUE(
        [&] {
            for (int i = 0; i < 60 * 20; ++i) {
                for (auto& line : log->lines)
                    if (line.rfind("finish", 0) == 0) return true;
                scene.RunFrame(kFrame);
            }
            return false;
        }());
    // The showing begins and reports from frames, not from the call, so the time may be off by 2.5
    // frames, about 0.04 s.
    EXPECT_NEAR(scene.Time() - shownAt, c.endsAfter, 2.5 * kFrame);
    EXPECT_EQ(log->lines.back(), std::string("finish ") + c.placement + " " + Engine::ShowResultName(c.scripted));
    EXPECT_FALSE(FullScreen().ActiveInHierarchy());
    // A scripted result is used up by the showing it ended.
    EXPECT_EQ(network->ScriptedResultsLeft(), 0);
}

// Finished lasts the full length of its kind, 5 s or 6 s. Skipped ends at the 3 s skip time, even
// for a rewarded advertisement, which has no skip button for the player. Failed ends at once and
// covers nothing.
INSTANTIATE_TEST_SUITE_P(
    AdNetwork, ScriptedResults,
    ::testing::Values(ScriptCase{ShowResult::Finished, "rewardedVideo", 5, true},
                      ScriptCase{ShowResult::Finished, "video", 6, true},
                      ScriptCase{ShowResult::Skipped, "rewardedVideo", 3, true},
                      ScriptCase{ShowResult::Skipped, "video", 3, true},
                      ScriptCase{ShowResult::Failed, "rewardedVideo", 0, false}));

TEST_F(AdNetworkTest, RefusedShowingsReportAnErrorAndFailFromTheNextFrame) {
    Show("rewardedVideo");  // not initialised
    scene.RunFrame(kFrame);
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"error", "finish rewardedVideo Failed"}));

    BringUp();
    Show("rewardedVideo");
    Show("video");  // while another is about to show
    Show("interstitial");  // not one of the game's placements
    scene.RunFrame(kFrame);
    // The two refusals are reported ahead of the start, although the rewarded showing was asked
    // for first. Each refusal also brings a finish line, so a game waiting for the end of a
    // showing gets one.
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"error", "finish video Failed", "error",
                                                     "finish interstitial Failed", "start rewardedVideo"}));
}

TEST_F(AdNetworkTest, APlacementWithoutFillIsNeverReadyAndFailsWhenShown) {
    network->SetFill("rewardedVideo", false);
    Ad::Initialize("1234567", false);
    // Far more than the 3 s that initialising and loading need, so a placement still not ready is
    // one without fill.
    RunFor(10);
    EXPECT_FALSE(Ad::IsReady("rewardedVideo"));
    EXPECT_TRUE(Ad::IsReady("video"));
    log->Take();
    Show("rewardedVideo");
    scene.RunFrame(kFrame);
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"error", "finish rewardedVideo Failed"}));

    // Restoring the fill is enough to start loading: no second Initialize is needed, and the usual
    // 2 s apply.
    network->SetFill("rewardedVideo", true);
    RunFor(2.05);
    EXPECT_TRUE(Ad::IsReady("rewardedVideo"));
}

TEST_F(AdNetworkTest, UnattendedRunsFinishUnscriptedShowingsWhenTheCountdownEnds) {
    // Without this the video would stay on screen after its 6 s, waiting for the close button.
    Engine::Ads::SetUnattended(true);
    BringUp();
    Show("video");
    RunFor(6.1);
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"start video", "finish video Finished"}));
}

TEST_F(AdNetworkTest, AnUnsupportedPlatformNeverInitialisesAndShowsNothing) {
    Engine::Ads::SetSupported(false);
    EXPECT_FALSE(Ad::IsSupported());
    Ad::Initialize("1234567", false);
    RunFor(5);
    EXPECT_FALSE(Ad::IsInitialized());
    EXPECT_FALSE(Ad::IsReady("rewardedVideo"));
    Ad::Banner::Show("banner");
    Show("rewardedVideo");
    scene.RunFrame(kFrame);
    EXPECT_FALSE(FullScreen().ActiveInHierarchy());
    EXPECT_FALSE(Banner().ActiveInHierarchy());
    // The banner's refusal is the first error and has no finish line; the full-screen refusal
    // gives the other two.
    EXPECT_EQ(log->Take(), (std::vector<std::string>{"error", "error", "finish rewardedVideo Failed"}));

    network->supported = false;
    // Support needs both the platform switch and the network's own field. With the platform back
    // on, the false below can only come from the field.
    Engine::Ads::SetSupported(true);
    EXPECT_FALSE(Ad::IsSupported()) << "content can switch it off too";
}

TEST_F(AdNetworkTest, TheBannerIsAStripAtTheBottomCentreOfTheScreen) {
    BringUp();
    Ad::Banner::SetPosition(Engine::BannerPosition::BottomCenter);
    Ad::Banner::Show("banner");
    EXPECT_TRUE(Banner().ActiveInHierarchy());
    EXPECT_EQ(network->BannerPlacement(), "banner");

    const Engine::Rect screen = Engine::ScreenCanvasRect();
    const Engine::Rect strip = Banner().GetComponent<Engine::RectTransform>()->Layout(screen);
    // Screen y grows downwards, so the larger y is the bottom edge.
    EXPECT_FLOAT_EQ(strip.Max().y, screen.Max().y);
    EXPECT_FLOAT_EQ(strip.Center().x, screen.Center().x);
    EXPECT_LT(strip.Height, screen.Height / 8);
    EXPECT_LT(strip.Width, screen.Width);

    Ad::Banner::Hide();
    scene.RunFrame(kFrame);
    EXPECT_FALSE(Banner().ActiveInHierarchy());
}

TEST(AdNetworkJoining, TheNetworkJoinsASceneWithoutOneWhenTheGameFirstTalksToIt) {
    Engine::Scene scene;
    // With no network in the scene the query answers false and leaves the scene as it was;
    // Initialize is the call that creates one.
    EXPECT_FALSE(Ad::IsInitialized());
    EXPECT_EQ(scene.Find("AdNetwork"), nullptr) << "queries do not make a network";
    Ad::Initialize("1234567", false);
    ASSERT_NE(scene.Find("AdNetwork"), nullptr);
    EXPECT_EQ(AdNetwork::Current(), scene.Find("AdNetwork")->GetComponent<AdNetwork>());
}

TEST(AdNetworkContent, TheSettingsAndScriptComeFromContentAndBadValuesAreRefused) {
    Engine::Scene scene;
    auto content = Engine::Content::LoadSceneFromText(scene, R"({"objects": [{"name": "AdNetwork", "components": [
        {"type": "AdNetwork", "fields": {"initializeSeconds": 0.5, "loadSeconds": 0.5, "noFill": ["video"],
                                         "results": ["Skipped", "Failed"]}}]}]})");
    AdNetwork& network = *scene.Find("AdNetwork")->GetComponent<AdNetwork>();
    EXPECT_EQ(AdNetwork::Current(), &network);
    EXPECT_EQ(network.ScriptedResultsLeft(), 2);
    Ad::Initialize("1234567", false);
    // 70 frames are about 1.17 s, enough for the 0.5 s initialisation and 0.5 s loading set in the
    // content. With the default noFill list both placements would be expected to be ready, so
    // video stays out because of the content.
    for (int i = 0; i < 70; ++i) scene.RunFrame(kFrame);
    EXPECT_TRUE(Ad::IsReady("rewardedVideo"));
    EXPECT_FALSE(Ad::IsReady("video"));

    struct Bad {
        const char* fields;
        const char* field;
    };
    // Each case pairs a faulty JSON fragment with the place the error must name, written as
    // component type, dot, field.
    for (const Bad& bad : {Bad{R"("results": ["Maybe"])", "AdNetwork.results"},
                           Bad{R"("loadSeconds": -1)", "AdNetwork.loadSeconds"}}) {
        SCOPED_TRACE(bad.fields);
        Engine::Scene other;
        const std::string text = std::string(R"({"objects": [{"name": "AdNetwork", "components": [{"type": "AdNetwork", "fields": {)") +
                                 bad.fields + "}}]}]}";
        try {
            Engine::Content::LoadSceneFromText(other, text);
            // Reached only when loading threw nothing, which would mean the bad value was
            // accepted.
            ADD_FAILURE() << "loaded without an error";
        } catch (const Engine::ContentError& error) {
            EXPECT_EQ(error.Field(), bad.field);
        }
    }
}

}  // namespace
