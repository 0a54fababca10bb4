// The advertising adapter on the simulated network, through the frame loop: rewards paid by
// finished advertisements only, pending handlers, the unsupported platform, the banner and the
// periodic plain advertisement.
#include "ads/ADManager.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdsControl.h"
#include "engine/core/LogSinks.h"
#include "engine/core/Scene.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Engine::ShowResult;
using Tarnbolt::ADManager;

// Drives the advertising adapter frame by frame against a simulated network whose delays and
// results the tests choose. A button press puts a reward on ADManager's static waiting list and
// asks for a showing; the network ends it as scripted, and the adapter pays, keeps or drops what
// is waiting. The tests read the outcome from the list of paid names, the log lines and the
// network's state. Because the adapter's events and counter are static, the fixture resets them
// around each test.
constexpr float kFrame = 1.0f / 60.0f;

/// Every log line while it lives, warnings marked "warning: ".
class LogLines {
public:
    // The sink captures this object, so it must be removed before the object goes; the destructor
    // does that with the id kept here.
    LogLines() {
        id_ = Engine::LogSinks::Add([this](Engine::LogLevel level, std::string_view line) {
            // The line arrives as a view, so its text is copied to stay readable after the call.
            lines.push_back((level == Engine::LogLevel::Warning ? "warning: " : "") + std::string(line));
        });
    }
    ~LogLines() { Engine::LogSinks::Remove(id_); }
    // Not copyable: a copy would carry the same sink id and remove it a second time.
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    // Compares whole lines, so "NO ADS" is not counted when asking for "ADS", and a warning is
    // found only with its prefix.
    long Count(const std::string& line) const { return std::count(lines.begin(), lines.end(), line); }
    std::vector<std::string> lines;

private:
    int id_;
};

/// Brings the adapter up before the first frame, as the loading sequence does.
struct Starter : Engine::Component {
    void Start() override { ADManager::instance->Init(); }
};

/// A rewarded feature's button: subscribes its reward, then asks for a rewarded advertisement.
class RewardButton : public Engine::Component {
public:
    RewardButton(std::vector<std::string>& paid, std::string name) : paid_(paid), name_(std::move(name)) {}
    void Awake() override { Owner().AddComponent<Engine::Button>().OnClick().AddListener(this, &RewardButton::Press); }
    // Subscribes before asking for the advertisement, so the reward is already waiting when the
    // showing ends. Nothing checks for an earlier subscription: each press adds another entry.
    void Press() {
        ADManager::ADEvent.Subscribe(this, &RewardButton::Reward);
        ADManager::ShowRewardedVideo();
    }
    void Reward() { paid_.push_back(name_); }
    void Click() { GetComponent<Engine::Button>()->Click(); }

private:
    // The fixture's list, shared by both buttons, so its order shows the order of payment.
    std::vector<std::string>& paid_;
    std::string name_;
};

class AdapterScenario : public ::testing::Test {
protected:
    AdapterScenario() {
        ADManager::ADEvent.Clear();
        ADManager::UpdateUI.Clear();
        // FuckingAD alternates on this counter, so a value left by another test would shift which
        // call shows the advertisement.
        ADManager::CountAD = 0;
        Engine::Scene::Construction construction(scene);
        network = &scene.CreateObject("AdNetwork", nullptr).AddComponent<Engine::AdNetwork>();
        network->initializeSeconds = 1;
        network->loadSeconds = 1;
        network->rewardedSeconds = 5;
        network->videoSeconds = 8;
        network->skippableAfterSeconds = 3;
        network->plainGapSeconds = 0;  // the network's frequency cap is not the adapter's business
        network->plainGraceSeconds = 0;
        auto& object = scene.CreateObject("ADManager", nullptr);
        manager = &object.AddComponent<ADManager>();
        // An hour keeps the periodic plain advertisement out of tests that are not about it. Init
        // runs only once the scene does, so a test can still change this and the network's delays
        // first.
        manager->ShowVideoAdTime = 3600;
        object.AddComponent<Starter>();
        first = &scene.CreateObject("X2MoneyButton", nullptr).AddComponent<RewardButton>(paid, "x2 money");
        second = &scene.CreateObject("TruckButton", nullptr).AddComponent<RewardButton>(paid, "truck");
    }
    ~AdapterScenario() override {
        // Support is a global setting; the unsupported-platform test turns it off, and later tests
        // need it back on.
        Engine::Ads::SetSupported(true);
        ADManager::ADEvent.Clear();
        ADManager::UpdateUI.Clear();
    }

    void RunFor(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 5.5 seconds give 330 frames, and a product
        // that falls just short of a whole number does not lose one.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) scene.RunFrame(kFrame);
    }
    // Checks the condition before running a frame, so one that already holds costs no time. The
    // limit is counted in scene seconds from the call; passing it returns false.
    template <class Condition>
    bool RunUntil(Condition condition, double limit = 60) {
        const double end = scene.Time() + limit;
        while (!condition()) {
            if (scene.Time() > end) return false;
            scene.RunFrame(kFrame);
        }
        return true;
    }
    void WaitUntilReady() { ASSERT_TRUE(RunUntil([] { return ADManager::isReady(); })); }
    /// Presses the button once an advertisement is ready; the showing ends as scripted.
    void Watch(RewardButton& button, ShowResult result) {
        WaitUntilReady();
        // Scripted before the click, because the press asks for the showing straight away.
        network->ScriptResult(result);
        button.Click();
        scene.RunFrame(kFrame);
        ASSERT_TRUE(RunUntil([&] { return network->ShowingPlacement().empty(); }));
        scene.RunFrame(kFrame);  // the finish callback
    }

    Engine::Scene scene;
    Engine::AdNetwork* network = nullptr;
    ADManager* manager = nullptr;
    std::vector<std::string> paid;
    RewardButton* first = nullptr;
    RewardButton* second = nullptr;
};

TEST_F(AdapterScenario, AFinishedAdvertisementPaysTheRewardOnceAndEmptiesTheWaitingList) {
    Watch(*first, ShowResult::Finished);
    EXPECT_EQ(paid, std::vector<std::string>{"x2 money"});
    EXPECT_TRUE(ADManager::ADEvent.Empty());

    network->ScriptResult(ShowResult::Finished);
    ASSERT_TRUE(RunUntil([] { return Engine::Advertisement::IsReady(ADManager::video); }));
    ADManager::ShowVideo();
    // The plain showing lasts 8 seconds, so 10 cover its end and the callback after it.
    RunFor(10);
    EXPECT_EQ(paid, std::vector<std::string>{"x2 money"}) << "a paid reward does not run again";
}

TEST_F(AdapterScenario, ASkippedAdvertisementLeavesTheRewardForTheNextFinishedOneEvenAPlainOne) {
    Watch(*first, ShowResult::Skipped);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(ADManager::ADEvent.Count(), 1);

    network->ScriptResult(ShowResult::Finished);
    // Rewards are not tied to the placement that was asked for: a finished plain showing pays
    // whatever is waiting.
    ADManager::ShowVideo();
    RunFor(10);
    EXPECT_EQ(paid, std::vector<std::string>{"x2 money"});
    EXPECT_TRUE(ADManager::ADEvent.Empty());
}

TEST_F(AdapterScenario, TwoPressesBeforeOneFinishedAdvertisementPayTwice) {
    Watch(*first, ShowResult::Skipped);
    // The skipped press is still on the list, so this one makes two entries for the same button,
    // and both are paid.
    Watch(*first, ShowResult::Finished);
    EXPECT_EQ(paid, (std::vector<std::string>{"x2 money", "x2 money"}));
}

TEST_F(AdapterScenario, TwoDifferentRewardsArePaidInTheOrderOfPressing) {
    Watch(*second, ShowResult::Skipped);
    Watch(*first, ShowResult::Finished);
    EXPECT_EQ(paid, (std::vector<std::string>{"truck", "x2 money"}));
}

TEST_F(AdapterScenario, AFailedAdvertisementWarnsAndPaysNothing) {
    LogLines log;
    Watch(*first, ShowResult::Failed);
    EXPECT_TRUE(paid.empty());
    // A failure is treated like a skip: the reward stays for a later finished advertisement.
    EXPECT_EQ(ADManager::ADEvent.Count(), 1);
    EXPECT_EQ(log.Count("warning: The ad did not finish due to an error."), 1);
}

TEST_F(AdapterScenario, ARewardThatFailsIsLoggedAndTheWaitingListIsEmptiedAnyway) {
    struct Broken : Engine::Component {
        Engine::Ref<Engine::GameObject> gone;
        void Reward() { gone->SetActive(false); }
    };
    auto& broken = scene.CreateObject("Broken", nullptr).AddComponent<Broken>();
    // Subscribed before the button is pressed, so the failing handler runs first and the button's
    // reward is the one cut off.
    ADManager::ADEvent.Subscribe(&broken, &Broken::Reward);
    LogLines log;
    Watch(*first, ShowResult::Finished);
    EXPECT_TRUE(ADManager::ADEvent.Empty());
    EXPECT_TRUE(paid.empty()) << "handlers after the failing one do not run";
    ASSERT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.rfind("warning: advertising callback", 0) == 0; }),
              1);

    // The first press was dropped with the emptied list. Had it survived, this showing would pay
    // twice.
    Watch(*first, ShowResult::Finished);
    EXPECT_EQ(paid, std::vector<std::string>{"x2 money"}) << "paid once, by its own advertisement";
}

TEST_F(AdapterScenario, TheUnsupportedPlatformShowsNothingAndSaysNoAdsEverySecond) {
    Engine::Ads::SetSupported(false);
    // A period of one second would bring several plain advertisements during this test if their
    // routine ran.
    manager->ShowVideoAdTime = 1;
    int raises = 0;
    struct Counter : Engine::Component {
        int* raises = nullptr;
        void Count() { ++*raises; }
    };
    auto& counter = scene.CreateObject("Counter", nullptr).AddComponent<Counter>();
    // Set before any frame runs, since Count writes through this pointer.
    counter.raises = &raises;
    ADManager::UpdateUI.Subscribe(&counter, &Counter::Count);
    LogLines log;

    RunFor(5.5);
    first->Click();
    RunFor(0.6);
    EXPECT_FALSE(ADManager::isReady());
    EXPECT_FALSE(network->BannerShown());
    EXPECT_TRUE(network->ShowingPlacement().empty());
    EXPECT_EQ(manager->RunningRoutineCount(), 1) << "only the readiness routine runs";
    // The run lasts 5.5 + 0.6 = 6.1 seconds, so the one-second check happens six times; the raise
    // at Init makes seven below.
    EXPECT_EQ(log.Count("NO ADS"), 6);
    EXPECT_EQ(log.Count("ADS"), 0);
    EXPECT_EQ(raises, 7) << "once at Init, then after every second";
    EXPECT_TRUE(paid.empty());
}

TEST_F(AdapterScenario, TheReadinessRoutineSaysAdsOnceTheServiceIsInitialised) {
    LogLines log;
    RunFor(4.05);
    EXPECT_TRUE(Engine::Advertisement::IsInitialized());
    // Checks fall at 1, 2, 3 and 4 seconds. Initialisation takes 1 second, so the first still says
    // "NO ADS" and the other three say "ADS".
    EXPECT_EQ(log.Count("NO ADS"), 1);
    EXPECT_EQ(log.Count("ADS"), 3);
}

class BannerTiming : public AdapterScenario, public ::testing::WithParamInterface<float> {};

TEST_P(BannerTiming, TheBannerShowsAtTheBottomCentreWithinHalfASecondOfInitialisation) {
    network->initializeSeconds = GetParam();
    ASSERT_TRUE(RunUntil([] { return Engine::Advertisement::IsInitialized(); }));
    const double initialised = scene.Time();
    ASSERT_TRUE(RunUntil([&] { return network->BannerShown(); }, 2));
    // Half a second is 30 frames. The extra half frame absorbs rounding in the summed time, yet a
    // banner 31 frames late would still fail.
    EXPECT_LE(scene.Time() - initialised, 0.5 + kFrame / 2);
    EXPECT_EQ(network->GetBannerPosition(), Engine::BannerPosition::BottomCenter);
    EXPECT_EQ(network->BannerPlacement(), ADManager::banner);
}

INSTANTIATE_TEST_SUITE_P(AdapterScenario, BannerTiming, ::testing::Values(0.2f, 1.0f, 1.26f, 3.7f));

TEST_F(AdapterScenario, APlainAdvertisementComesEveryShowVideoAdTimeSeconds) {
    manager->ShowVideoAdTime = 20;
    std::vector<double> starts;
    bool wasShowing = false;
    while (scene.Time() < 70) {
        scene.RunFrame(kFrame);
        // Records only the change from not showing to showing, so a showing that spans many frames
        // counts once.
        if (network->IsShowing() && !wasShowing) starts.push_back(scene.Time());
        // Closes at the first chance, so each showing is over long before the next is due.
        if (network->CanClose()) network->Close();
        wasShowing = network->IsShowing();
    }
    ASSERT_EQ(starts.size(), 3u);
    // Starts are expected near 20, 40 and 60 seconds; the next, at 80, lies beyond the 70-second
    // run. The period runs from start to start, so the length of a showing does not push later
    // ones back.
    for (std::size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], 20.0 * (i + 1), 2.5 * kFrame);
    EXPECT_EQ(network->ShowingPlacement(), "");
    EXPECT_EQ(network->GameId(), manager->IdAD);
    EXPECT_FALSE(network->TestMode());
}

TEST_F(AdapterScenario, FuckingADShowsAPlainAdvertisementOnEveryOtherCall) {
    LogLines log;
    // The video must be loaded first, or the second call would have nothing to show.
    ASSERT_TRUE(RunUntil([] { return Engine::Advertisement::IsReady(ADManager::video); }));
    ADManager::FuckingAD();
    ADManager::FuckingAD();
    EXPECT_EQ(network->ShowingPlacement(), "video");
    // The first call raises the counter to 1 and logs "TRUE AD"; the second shows the video, logs
    // "FALSE AD" and returns it to 0. The third call below starts the cycle again.
    EXPECT_EQ(ADManager::CountAD, 0);
    EXPECT_EQ(log.Count("TRUE AD"), 1);
    EXPECT_EQ(log.Count("FALSE AD"), 1);
    ADManager::FuckingAD();
    EXPECT_EQ(log.Count("TRUE AD"), 2);
    EXPECT_EQ(ADManager::CountAD, 1);
}

}  // namespace
