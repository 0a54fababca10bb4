// How the running game answers the player's presses: refused purchases shake and flash, prices the
// wallet cannot pay look so while the buttons stay pressable, a wallet tap floats its amount, and
// money going out makes the wallet pop; the wallet's caption always reads what the money rules say.
#include "scenarios/GameRun.h"
#include "scenarios/PanelPlay.h"

#include "economy/MoneyManager.h"
#include "engine/audio/AudioSystem.h"
#include "hangars/HangarContainer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "presentation/ButtonFeedback.h"
#include "presentation/FloatingText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Scenario::PanelPlay;
using Tarnbolt::ButtonFeedback;
using Tarnbolt::MoneyManager;

// These paths serve two purposes: At looks the objects up by them, and the refusal test writes
// them into the text of a scripted tap. Each one has to name a single button from the scene's
// root.
const std::string kBuyHangar = "HangarSpawnPoint/Hangar/BuyHangarButton";
const std::string kTankMoneyUpgrade = "UpgradeCanvas/TankSettingPanel/Window/MoneyRow/MoneyAddUpgrateButton";
const std::string kTruckSpeedUpgrade = "ScreenButtons/TargetDriverPanel/Window/SpeedRow/UpgrateSpeedButton";
const std::string kHangarSpaceUpgrade = "UpgradeCanvas/HangarInfoPanel/Window/SpaceRow/UpgrateAmountSpaceTargetsButton";

/// Takes money out until `left` is in the wallet, as purchases do (the wallet is at tier 0 or 1).
void LeaveInWallet(float left) {
    // A wallet at tier 1 is first cut to half a unit, so that the next line can read Money as a
    // tier 0 amount. From 1 K with left = 99, this takes 0.5 K and leaves 500, and the second Sub
    // takes 401.
    if (PanelPlay::Wallet().MoneyTier > 0) MoneyManager::instance->Sub(PanelPlay::Wallet().Money - 0.5f, 1);
    MoneyManager::instance->Sub(PanelPlay::Wallet().Money - left, 0);
}

class Feedback : public ::testing::Test {
protected:
    // The body runs after the members below are constructed, so the game already exists when the
    // silent output is chosen, and loading only starts after that.
    Feedback() {
        Engine::AudioSystem::UseSilentOutput();
        play.Loaded();
    }
    Engine::GameObject& At(const std::string& path) { return game.Object(path); }
    // The result can be null while a button carries no feedback component, so the tests check the
    // pointer before they rely on it.
    ButtonFeedback* FeedbackOf(const std::string& path) { return At(path).GetComponent<ButtonFeedback>(); }
    std::string WalletCaption() { return At("Canvas/Wallet/Caption").GetComponent<Engine::Label>()->Text(); }
    // Formats the live wallet with ParseMoney itself, so a caption is compared with the game's own
    // formatting and no expected text has to be kept here.
    std::string WalletByTheRules() {
        return MoneyManager::instance->ParseMoney(MoneyManager::data->Money, MoneyManager::data->MoneyTier);
    }

    // The order of these three matters: play is built from game, so game has to be declared before
    // it. They are destroyed in reverse, which lets the device outlive the game that runs on it.
    Device device;
    GameRun game;
    PanelPlay play{game};
};

// One way to have a press refused. The name becomes the suffix of the generated test's name, so it
// may hold only letters and digits and must differ between cases.
struct RefusedCase {
    const char* name;
    std::string button;
    /// Brings the game to where a press of `button` is refused.
    std::function<void(PanelPlay&)> arrange;
};

class RefusedPress : public Feedback, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPress, ShakesTheButtonFlashesItsPriceAndPutsItBack) {
    const RefusedCase& c = GetParam();
    c.arrange(play);
    Engine::GameObject& button = At(c.button);
    auto* rect = button.GetComponent<Engine::RectTransform>();
    Engine::Label* caption = At(c.button + "/Caption").GetComponent<Engine::Label>();  // the price
    ASSERT_TRUE(rect && caption);
    // The rest state is read after arrange, because emptying the wallet can already change how the
    // button looks. Only what the press itself changes may then differ from these values.
    const Engine::Vector2 restAnchored = rect->Position;
    const Engine::Vector3 restLocal = button.LocalPosition();
    const Engine::Color captionColor = caption->GetColor();

    char line[200];
    // The script takes absolute scene times, so the tap is placed 0.05 s after the present one: at
    // 3.200 the line starts with "3.250 tap".
    std::snprintf(line, sizeof line, "%.3f tap %s\n", game.scene.Time() + 0.05, c.button.c_str());
    game.Play(line);
    // The limit is a scene time too, half a second from now. The pointer is tested before
    // IsShaking, since the component may not be there until the refusal.
    ASSERT_TRUE(game.RunUntil([&] { return FeedbackOf(c.button) && FeedbackOf(c.button)->IsShaking(); },
                              game.scene.Time() + 0.5))
        << "the refusal starts the shake";
    // The wait ends as soon as the shake is reported, so one more frame is run to let it show in
    // the position and the colour.
    game.RunFrame();
    EXPECT_TRUE(rect->Position != restAnchored || button.LocalPosition() != restLocal) << "the button moved";
    EXPECT_NE(caption->GetColor(), captionColor) << "the price flashes";

    // The wait is taken from the component's own ShakeTime plus 0.1 s of margin, so a different
    // shake length needs no change here.
    game.RunFor(FeedbackOf(c.button)->ShakeTime + 0.1);
    EXPECT_FALSE(FeedbackOf(c.button)->IsShaking());
    EXPECT_EQ(rect->Position, restAnchored);
    EXPECT_EQ(button.LocalPosition(), restLocal);
    EXPECT_EQ(caption->GetColor(), captionColor);
    // A refusal must not disable the button, or the player could not try again once the money is
    // there.
    EXPECT_TRUE(button.GetComponent<Engine::Button>()->Interactable());
}

// Three cases are refused for lack of money and the last for lack of destroyed targets. In the
// first, 99 is one short of the hangar's price of 100.
INSTANTIATE_TEST_SUITE_P(Buttons, RefusedPress,
                         ::testing::Values(RefusedCase{"HangarForSale", kBuyHangar,
                                                       [](PanelPlay&) { LeaveInWallet(99); }},
                                           RefusedCase{"TankUpgrade", kTankMoneyUpgrade,
                                                       [](PanelPlay& play) {
                                                           // The hangar and its tank are bought first because
                                                           // they cost money. Emptying the wallet before them
                                                           // would leave nothing to build with, and the button
                                                           // under test sits in a panel opened from the built
                                                           // hangar.
                                                           play.BuildWithTank(0);
                                                           play.Tap("HangarSpawnPoint/Hangar/UpgrateTankButton");
                                                           LeaveInWallet(10);
                                                       }},
                                           RefusedCase{"TruckUpgrade", kTruckSpeedUpgrade,
                                                       [](PanelPlay& play) {
                                                           play.Tap("ScreenButtons/BoostButtons/OpenTruckPanelButton");
                                                           LeaveInWallet(1);
                                                       }},
                                           RefusedCase{"HangarSpaceWithoutDestroyedTargets", kHangarSpaceUpgrade,
                                                       [](PanelPlay& play) {
                                                           play.BuildWithTank(0);
                                                           // The wallet is left alone here: the stock of
                                                           // destroyed targets is what pays for space, and zero
                                                           // makes the press fail.
                                                           play.Hangar(0).HangarData->AmountDestroyedTargets = 0;
                                                           play.Tap("HangarSpawnPoint/Hangar/HangarInfoButton");
                                                       }}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(Feedback, APriceTheWalletCannotPayDimsTheButtonWhichStaysPressableUntilTheMoneyComes) {
    Engine::GameObject& button = At(kBuyHangar);
    // Read while the wallet still holds its starting 1 K, so this is the colour of a price that
    // can be paid.
    const Engine::Color paid = button.GetComponent<Engine::Image>()->GetColor();
    // One below the price is chosen so that earning a single unit later lands on the boundary,
    // where money equal to the price has to count as enough.
    LeaveInWallet(99);
    ASSERT_NE(FeedbackOf(kBuyHangar), nullptr);
    EXPECT_FALSE(FeedbackOf(kBuyHangar)->LooksAffordable());
    EXPECT_NE(button.GetComponent<Engine::Image>()->GetColor(), paid);
    EXPECT_TRUE(button.GetComponent<Engine::Button>()->Interactable()) << "a press still reaches the rules";

    PanelPlay::Earn(1, 0);  // 100: exactly the price
    EXPECT_TRUE(FeedbackOf(kBuyHangar)->LooksAffordable());
    EXPECT_EQ(button.GetComponent<Engine::Image>()->GetColor(), paid);
}

TEST_F(Feedback, AWalletTapFloatsTheAmountItAddsAndTheCaptionFollowsTheRulesEveryFrame) {
    Engine::GameObject& wallet = At("Canvas/Wallet");
    // Children from this index on are the ones added after the tap, and the same number serves at
    // the end to show that they are gone.
    const int childrenBefore = wallet.ChildCount();
    char line[64];
    std::snprintf(line, sizeof line, "%.3f tap Canvas/Wallet\n", game.scene.Time() + 0.05);
    game.Play(line);
    bool floated = false;
    for (int frame = 0; frame < 2 * Scenario::kFramesPerSecond; ++frame) {
        game.RunFrame();
        // Checked after each frame and not just at the end, so a caption that lags the money by
        // even one frame fails.
        ASSERT_EQ(WalletCaption(), WalletByTheRules()) << "frame " << frame;
        for (int i = childrenBefore; i < wallet.ChildCount(); ++i) {
            auto* floating = wallet.Child(i).GetComponent<Tarnbolt::FloatingText>();
            if (floating && floating->Text && floating->Text->Text() == "+25") floated = true;
        }
    }
    EXPECT_TRUE(floated) << "a \"+25\" floated out of the wallet";
    // The wallet is at tier 1, where 25 units are 0.025, so 1 becomes 1.025. The tolerance absorbs
    // float rounding.
    EXPECT_NEAR(PanelPlay::Wallet().Money, 1.025f, 1e-4) << "the tap's money arrived (1 K + 25)";
    EXPECT_EQ(wallet.ChildCount(), childrenBefore) << "the floating text went after its lifetime";
}

TEST_F(Feedback, MoneyGoingOutPopsTheWalletAndMoneyComingInDoesNot) {
    Engine::GameObject& wallet = At("Canvas/Wallet");
    PanelPlay::Earn(5, 0);
    // A wallet without the component counts as not popping, so the test also holds if feedback is
    // attached only on the first spending.
    EXPECT_FALSE(FeedbackOf("Canvas/Wallet") && FeedbackOf("Canvas/Wallet")->IsPopping());
    // Click presses the button directly, without a scripted tap, and no frame runs before the next
    // checks: the pop has to begin within the purchase itself.
    play.Hangar(0).BuyHangarButton->Click();
    ASSERT_NE(FeedbackOf("Canvas/Wallet"), nullptr);
    EXPECT_TRUE(FeedbackOf("Canvas/Wallet")->IsPopping());
    // The scale is sampled in the middle of the pop, then again 0.6 s after the purchase, when it
    // has to be back at one.
    game.RunFor(0.1);
    EXPECT_GT(wallet.LocalScale().x, 1.01f);
    game.RunFor(0.5);
    EXPECT_EQ(wallet.LocalScale(), (Engine::Vector3{1, 1, 1}));
}

}  // namespace

namespace {

TEST_F(Feedback, QuickWalletTapsFloatTheirTextsALineApartInsteadOfOverEachOther) {
    Engine::GameObject& wallet = At("Canvas/Wallet");
    std::string taps;
    char line[64];
    // The four taps fall at 0.05, 0.15, 0.25 and 0.35 s from now, close enough for their texts to
    // be alive together.
    for (int i = 0; i < 4; ++i) {  // a tap every 0.1 s
        std::snprintf(line, sizeof line, "%.3f tap Canvas/Wallet\n", game.scene.Time() + 0.05 + 0.1 * i);
        taps += line;
    }
    game.Play(taps);
    int mostAtOnce = 0;
    for (int frame = 0; frame < 2 * Scenario::kFramesPerSecond; ++frame) {
        game.RunFrame();
        // The list is gathered anew each frame, because texts appear and vanish while the loop
        // runs and old pointers could dangle.
        std::vector<Engine::GameObject*> texts;
        for (int i = 0; i < wallet.ChildCount(); ++i)
            if (wallet.Child(i).GetComponent<Tarnbolt::FloatingText>()) texts.push_back(&wallet.Child(i));
        mostAtOnce = std::max(mostAtOnce, static_cast<int>(texts.size()));
        for (std::size_t a = 0; a < texts.size(); ++a) {
            // Starting at a + 1 visits each pair once and never compares a text with itself.
            for (std::size_t b = a + 1; b < texts.size(); ++b) {
                const float apart = std::fabs(texts[a]->GetComponent<Engine::RectTransform>()->Position.y -
                                              texts[b]->GetComponent<Engine::RectTransform>()->Position.y);
                // The font size stands for the height of one line, with half a unit of slack: at
                // size 30, two texts must be at least 29.5 apart.
                const float height = texts[b]->GetComponent<Engine::Label>()->FontSize();
                ASSERT_GE(apart, height - 0.5f) << "texts " << a << " and " << b << " at frame " << frame;
            }
        }
    }
    // Without this the spacing check could pass for nothing, since a frame with fewer than two
    // texts compares no pairs.
    EXPECT_EQ(mostAtOnce, 4) << "every tap floated its text";
}

}  // namespace
