// The money notation in the running game: every place that shows money follows the setting the moment
// it changes, each in the notation's form and showing the same amount; the settings' Numbers row steps
// through the notations and opens the key of the suffixes; the choice is kept in the side file across
// starts and restarts.
#include "scenarios/GameRun.h"
#include "scenarios/PanelPlay.h"

#include "app/bots/MoneyCaption.h"
#include "economy/MoneyManager.h"
#include "economy/MoneyNotation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/clock/ClockControl.h"
#include "engine/runner/GameRestart.h"
#include "game/NewcomerGuide.h"
#include "hangars/HangarContainer.h"
#include "persistence/DataManager.h"
#include "platform/Files.h"
#include "platform/SideFile.h"
#include "platform/UI.h"
#include "presentation/MoveCamera.h"
#include "tanks/PreviewTank.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using Scenario::Device;
using Scenario::GameRun;
using Scenario::PanelPlay;
using Tarnbolt::MoneyManager;
using Tarnbolt::MoneyNotation;

/// A label that shows money, and the pattern that finds the amount in its text (one group).
struct Place {
    // The name goes only into failure messages; the path is what Text looks up.
    const char* name;
    std::string path;
    // The one group is what Walk reads as the amount. The default takes the whole text; places
    // with a sign, a unit or a sentence around the number bring their own pattern.
    const char* amount = "^(.*)$";
};

/// Whether `amount` is written as the notation writes amounts: letters end in a suffix (none at tier 0),
/// the others below 1000 as plain digits and from 1000 on with three significant digits and a power of
/// ten, a multiple of three in engineering notation.
bool InNotation(const std::string& amount, MoneyNotation notation) {
    // One to three digits before the point, so "999" and "12.50" pass and "1000" does not: from
    // there on an exponent is required.
    static const std::regex plain(R"(\d{1,3}(\.\d\d)?)");
    // The suffix is optional because tier 0 has none, so "5", "5.00" and "1 K" all pass.
    static const std::regex letters(R"(\d+(\.\d\d)?( [A-Za-z]*)?)");
    static const std::regex scientific(R"(\d\.\d\de\d+)");
    // The three alternatives each hold exactly three digits: 1.00e3, 10.0e3, 100e3. The second
    // group is the exponent, which the Engineering case tests for divisibility: 10.0e4 fits the
    // pattern but fails there, as 4 % 3 is 1.
    static const std::regex engineering(R"((\d\.\d\d|\d\d\.\d|\d\d\d)e(\d+))");
    std::smatch match;
    switch (notation) {
        case MoneyNotation::Letters:
            return std::regex_match(amount, letters);
        case MoneyNotation::Scientific:
            return std::regex_match(amount, plain) || std::regex_match(amount, scientific);
        case MoneyNotation::Engineering:
            return std::regex_match(amount, plain) ||
                   (std::regex_match(amount, match, engineering) && std::stoi(match[2].str()) % 3 == 0);
    }
    return false;
}

// Holds one simulated device and the game running on it. Tests reach labels by path through Text,
// cut the number out with AmountIn and compare numbers as logarithms through Read; Walk combines
// these for a list of places and counts what it has checked.
class NotationScenario : public ::testing::Test {
protected:
    NotationScenario() { Engine::AudioSystem::UseSilentOutput(); }

    // A missing or hidden object gives a sentence in parentheses instead of a null access. No
    // notation's pattern matches that sentence, so a place that is not shown fails its check with
    // the path in the message. An object that is shown must carry a Label.
    std::string Text(const std::string& path) {
        const Engine::GameObject* object = game->scene.Find(path);
        if (!object || !object->ActiveInHierarchy()) return "(" + path + " not shown)";
        return object->GetComponent<Engine::Label>()->Text();
    }
    /// log10 of an amount as shown; nothing when it is not one.
    static std::optional<double> Read(const std::string& amount) {
        // Working in logarithms keeps amounts such as 4.5e42 comparable by a plain difference: "1
        // K" and "1.00e3" both read as 3. The suffix table comes from the live MoneyManager, so a
        // game must be running.
        return Bots::ReadMoneyCaption(amount, MoneyManager::instance->Suffixes);
    }
    // Searches rather than matches the whole text, so a pattern like `\$(.*)$` may start anywhere.
    // The fallback text is one InNotation rejects, so a pattern that finds nothing shows up as a
    // failure.
    static std::string AmountIn(const std::string& text, const char* pattern) {
        std::smatch match;
        const std::regex found(pattern);
        return std::regex_search(text, match, found) ? match[1].str() : std::string("(no amount)");
    }

    /// Each place read with letters, then at once (no frame between) in the other two notations and
    /// with letters again.
    void Walk(const std::vector<Place>& places) {
        // Letters are the reference for every comparison below. A fatal failure returns from Walk
        // alone, not from the test, and may leave another notation set; the next Walk then stops
        // here instead of comparing with a wrong reference.
        ASSERT_EQ(MoneyManager::instance->Notation, MoneyNotation::Letters);
        for (const Place& place : places) {
            const std::string asLetters = Text(place.path);
            const std::string lettersAmount = AmountIn(asLetters, place.amount);
            const std::optional<double> value = Read(lettersAmount);
            // The reference itself has to be readable and well formed before the other notations
            // are held against it.
            ASSERT_TRUE(value && InNotation(lettersAmount, MoneyNotation::Letters))
                << place.name << ": '" << asLetters << "'";
            for (MoneyNotation notation : {MoneyNotation::Scientific, MoneyNotation::Engineering}) {
                // The label is read straight after this call with no frame run, so it must be
                // rewritten within the call; an update left to the next frame would fail.
                MoneyManager::instance->SetNotation(notation);
                const std::string text = Text(place.path);
                const std::string amount = AmountIn(text, place.amount);
                EXPECT_TRUE(InNotation(amount, notation))
                    << place.name << " in " << Tarnbolt::NotationName(notation) << ": '" << text << "'";
                // Read gives a logarithm, so the tolerance below is a ratio: rounding to three
                // digits is off by at most 0.5 percent, worst just above 1.00, and log10(1.005) is
                // about 0.0022, inside 0.0025.
                const std::optional<double> read = Read(amount);
                ASSERT_TRUE(read) << place.name << ": '" << text << "'";
                // Three significant digits are within half a percent of the letters' five.
                EXPECT_NEAR(*read, *value, 0.0025) << place.name << ": '" << text << "' against '" << asLetters << "'";
                // The value is a logarithm, so 3 stands for 1000. This counts once per notation,
                // hence twice for each such place.
                if (*value >= 3) ++withPowerOfTen;
            }
            // Going back also gives the next place its letters reference. The whole text is
            // compared then, not only the amount.
            MoneyManager::instance->SetNotation(MoneyNotation::Letters);
            EXPECT_EQ(Text(place.path), asLetters) << place.name << ": letters again, byte for byte";
            ++walked;
        }
    }

    // Declared before the game, so it is built first and destroyed last. A test can therefore end
    // one game and start another on the same folder and find the files the first one left.
    Device device;
    // An optional, so that a test can destroy the run and build a new one to stand for a new start
    // of the program.
    std::optional<GameRun> game{std::in_place};
    // Rises only when a place has passed through all its notations without a fatal failure.
    int walked = 0;
    int withPowerOfTen = 0;  // readings of amounts of 1000 and more, which carry an exponent
};

constexpr const char* kHangar = "HangarSpawnPoint/Hangar";
constexpr const char* kTankPanel = "UpgradeCanvas/TankSettingPanel/Window";
constexpr const char* kTruckPanel = "ScreenButtons/TargetDriverPanel/Window";
constexpr const char* kShopList = "ShopCanvas/TargetShop/Panel/Window/List";
constexpr const char* kOffline = "OfflineCanvas/OfflinePanel/Window";

// Visits the screens one after another, opening each before its labels are walked, because Text
// reports a hidden label as not shown. The walks rely on each other only in leaving the notation
// at letters.
TEST_F(NotationScenario, EveryPlaceThatShowsMoneyFollowsTheNotationTheMomentItChanges) {
    PanelPlay play(*game);
    play.Loaded();
    // The highest money far up, so that the next hangar's price follows it; the first tank's hits at
    // tier 14, a little beside the wallet. Amounts of many sizes then stand side by side on the screen.
    PanelPlay::Earn(2.5f, 15);
    Tarnbolt::HangarContainer& hangar = play.Hangar(0);
    hangar.BuyHangarButton->Click();
    // The hangar is built over game time, so the tank preview has to wait for it. The limit is a
    // moment on the scene's clock, hence the current time plus 30.
    ASSERT_TRUE(game->RunUntil([&] { return hangar.HangarData->IsBuilt; }, game->scene.Time() + 30));
    hangar.PreviewTankButton->Click();
    game->RunFrame();
    Walk({{"the tank preview's price", std::string(kHangar) + "/Preview/Panel/BuyTankButton/Caption"}});
    hangar.previewTank->BuyTankButton->Click();
    game->RunFrame();
    ASSERT_TRUE(hangar.TankControl);
    // Together with the tier this makes a hit worth 4.5 times 1000^14, that is 4.5e42, the amount
    // checked against the floating text further down.
    hangar.HangarData->TankData->UpgrateData->MoneyAdd = 4.5f;
    hangar.HangarData->TankData->UpgrateData->MoneyAddTier = 14;

    play.Tap(std::string(kHangar) + "/ShowTargetsButton");
    play.Tap(std::string(kShopList) + "/TargetItemSlot/BuyButton");
    Walk({{"a target type's pay", std::string(kShopList) + "/TargetItemSlot/Pays", R"(\$(.*)$)"},
          {"a locked type's pay", std::string(kShopList) + "/TargetItemSlot[4]/Pays", R"(\$(.*)$)"}});
    play.Tap("ShopCanvas/TargetShop/Panel/Window/CloseButton");

    play.Tap(std::string(kHangar) + "/UpgrateTankButton");
    play.Tap(std::string(kTankPanel) + "/ReloadRow/ReloadGunUpgrateButton");
    Walk({{"the money per hit", std::string(kTankPanel) + "/MoneyRow/Info/MoneyAddValueText"},
          {"its next step", std::string(kTankPanel) + "/MoneyRow/Info/NextMoneyAddValueText", R"(^\+(.*)$)"},
          {"the money upgrade", std::string(kTankPanel) + "/MoneyRow/MoneyAddUpgrateButton/Caption"},
          {"the reload upgrade", std::string(kTankPanel) + "/ReloadRow/ReloadGunUpgrateButton/Caption"},
          {"the spread upgrade", std::string(kTankPanel) + "/SpreadRow/GunSpreadUpgrateButton/Caption"}});
    play.Tap(std::string(kTankPanel) + "/CloseButton");

    play.Tap("ScreenButtons/BoostButtons/OpenTruckPanelButton");
    Walk({{"the truck's speed upgrade", std::string(kTruckPanel) + "/SpeedRow/UpgrateSpeedButton/Caption"},
          {"its delay upgrade", std::string(kTruckPanel) + "/DelayRow/UpgrateDealySpawnButton/Caption"},
          {"its load upgrade", std::string(kTruckPanel) + "/LoadRow/UpgrateAmountTargetsButton/Caption"},
          {"its unload upgrade", std::string(kTruckPanel) + "/UnloadRow/UpgrateUnloadTimeTargetsButton/Caption"}});
    play.Tap(std::string(kTruckPanel) + "/CloseButton");

    auto& guide = *game->Object("NewcomerGuide").GetComponent<Tarnbolt::NewcomerGuide>();
    ASSERT_TRUE(game->RunUntil([&] { return guide.IsOver(); }, game->scene.Time() + 10));
    // A rate of 0 has no finite logarithm to compare, so the walk waits until something has been
    // earned.
    ASSERT_TRUE(game->RunUntil([&] { return Text("Canvas/Wallet/Income/Rate") != "0/s"; }, game->scene.Time() + 60))
        << "the truck came and the tank hit";
    // The pattern for this line takes what stands between parentheses, so the goal shown must have
    // them.
    ASSERT_TRUE(game->RunUntil([&] { return Text("Canvas/NextGoal/Panel/Text").find('(') != std::string::npos; },
                               game->scene.Time() + 5));
    Walk({{"the wallet", "Canvas/Wallet/Caption"},
          {"the income per second", "Canvas/Wallet/Income/Rate", "^(.*)/s$"},
          {"the next goal's line", "Canvas/NextGoal/Panel/Text", R"(\(([^)]*)\))"},
          {"the hangar for sale", std::string(kHangar) + "[2]/BuyHangarButton/Caption"}});

    // Texts that rise over a hit and out of a tapped wallet are written once, when they start: those
    // made after the change are in the new notation.
    MoneyManager::instance->SetNotation(MoneyNotation::Engineering);
    game->RunFor(3);  // the texts made before have gone
    play.Tap("Canvas/Wallet");
    Engine::GameObject& wallet = game->Object("Canvas/Wallet");
    // The loop overwrites, so the last child with a label wins. The wallet's own caption is such a
    // child too; the leading plus sign demanded below tells a rising text from it.
    std::string tapText;
    for (int i = 0; i < wallet.ChildCount(); ++i)
        if (auto* label = wallet.Child(i).GetComponent<Engine::Label>()) tapText = label->Text();
    // The size is tested first because substr(1) throws on an empty string, which is what remains
    // when no label was found.
    EXPECT_TRUE(tapText.size() > 1 && tapText[0] == '+' && InNotation(tapText.substr(1), MoneyNotation::Engineering))
        << "'" << tapText << "'";
    ASSERT_TRUE(
        game->RunUntil([&] { return game->scene.Find("FloatingText/Line") != nullptr; }, game->scene.Time() + 10));
    const std::string hitText = Text("FloatingText/Line");
    // Fatal, since the lines below cut off the first character and would throw on an empty text.
    ASSERT_EQ(hitText.substr(0, 1), "$") << hitText;
    EXPECT_TRUE(InNotation(hitText.substr(1), MoneyNotation::Engineering)) << hitText;
    // log10(4.5) is about 0.653 and tier 14 adds 3 * 14 = 42, so about 42.653 is expected. An
    // unreadable text becomes 0 and fails the comparison instead of dereferencing an empty
    // optional.
    EXPECT_NEAR(Read(hitText.substr(1)).value_or(0), std::log10(4.5) + 42, 0.0025) << hitText;
    // The Walk over the offline panel starts by requiring letters.
    MoneyManager::instance->SetNotation(MoneyNotation::Letters);

    // Two hours away: the offline panel and its advertisement's offer.
    game->scene.SendApplicationPause(true);
    // The clock moves between the pause and the resume, so these 7200 seconds count as time away.
    Engine::Clock::Advance(7200);
    game->scene.SendApplicationPause(false);
    game->RunFrame();
    Walk({{"the offline amount", std::string(kOffline) + "/Money"},
          {"the offline button", std::string(kOffline) + "/GetMoneyButton/Caption", R"(^\+ (.*)$)"},
          {"the advertisement's offer", std::string(kOffline) + "/RewardMoneyButton/Caption", R"(^\+ (.*)$)"}});

    // The walks above list 1 + 2 + 5 + 4 + 4 + 3 = 19 places. A place added to or taken from a
    // list must change this number.
    EXPECT_EQ(walked, 19);
    EXPECT_GE(withPowerOfTen, 2 * 10) << "at least ten places showed amounts of 1000 and more";
}

constexpr const char* kNotationButton = "Canvas/SettingPanel/NotationButton";
constexpr const char* kKeyButton = "Canvas/SettingPanel/NotationKeyButton";
constexpr const char* kKey = "KeyCanvas/NotationKeyPanel";
constexpr const char* kKeyList = "KeyCanvas/NotationKeyPanel/Window/List";

// Steps through the notations by tapping, then looks for the last choice in three places: the side
// file, a game restarted in the same process, and a newly built game on the same device.
TEST_F(NotationScenario, TheNumbersRowStepsThroughTheNotationsAndTheSideFileKeepsTheChoiceAcrossStarts) {
    PanelPlay play(*game);
    play.Loaded();
    play.Tap("Canvas/SettingsButton");
    const std::string caption = std::string(kNotationButton) + "/Caption";
    EXPECT_EQ(Text(caption), "Letters");
    EXPECT_EQ(Text("Canvas/Wallet/Caption"), "1 K");
    EXPECT_TRUE(game->Object(kKeyButton).ActiveInHierarchy());
    // Four taps go once round the three notations and one further, so the run is left on a
    // notation other than the default, and one that can be told from it after a restart. 1000
    // looks the same in scientific and engineering form, so only the caption separates those two.
    const std::pair<const char*, const char*> steps[] = {
        {"Scientific", "1.00e3"}, {"Engineering", "1.00e3"}, {"Letters", "1 K"}, {"Scientific", "1.00e3"}};
    for (const auto& [name, wallet] : steps) {
        play.Tap(kNotationButton);
        EXPECT_EQ(Text(caption), name);
        EXPECT_EQ(Text("Canvas/Wallet/Caption"), wallet) << name;
        // Only letters use suffixes, so only they need the button that explains them.
        EXPECT_EQ(game->Object(kKeyButton).ActiveInHierarchy(), std::string(name) == "Letters") << name;
    }
    play.Tap("Canvas/SettingPanel/CloseButton");
    game->scene.SendApplicationPause(true);
    // Read while the game is still paused and before another frame runs, so the choice must be on
    // disk when the pause call returns.
    const auto side =
        Engine::SideFile::Parse(Engine::Files::ReadAll((device.folder.Path() / "tarnbolt.side.json").string()));
    EXPECT_EQ(side.fields.Text("notation"), "scientific");

    // A restart in the process on this save, and a new start of the program, both find it.
    Engine::RestartGame(game->scene, game->content, {}, device.SaveFile().string());
    // Both pointers are tested because the restarted scene has to set them up before the notation
    // can be read.
    ASSERT_TRUE(game->RunUntil([] { return MoneyManager::instance && MoneyManager::data; }));
    game->RunFrame();
    EXPECT_EQ(MoneyManager::instance->Notation, MoneyNotation::Scientific);
    EXPECT_EQ(Text("Canvas/Wallet/Caption"), "1.00e3");
    // The first PanelPlay was made for the run that ends here, so the steps below use one made for
    // the new run. The device stays, and with it the side file.
    game.reset();
    game.emplace();
    PanelPlay next(*game);
    next.Loaded();
    EXPECT_EQ(Text("Canvas/Wallet/Caption"), "1.00e3");
    next.Tap("Canvas/SettingsButton");
    EXPECT_EQ(Text(caption), "Scientific") << "the row opens on the notation in use";
    EXPECT_FALSE(game->Object(kKeyButton).ActiveInHierarchy());

    // A start afresh is a first start: letters.
    Engine::RestartGame(game->scene, game->content, {}, "");
    PanelPlay fresh(*game);
    fresh.Loaded();
    EXPECT_EQ(Text("Canvas/Wallet/Caption"), "1 K");
}

// The unknown name must survive a start and a pause untouched and give way only to a choice made
// in the settings.
TEST_F(NotationScenario, AnUnknownNotationInTheSideFileShowsLettersAndIsKeptUntilThePlayerPicksOne) {
    {
        // The inner scope ends this PanelPlay before the game it refers to is replaced.
        PanelPlay play(*game);
        play.Loaded();
        game->scene.SendApplicationPause(true);
    }
    const std::filesystem::path sideFile = device.folder.Path() / "tarnbolt.side.json";
    // The temporary stream closes at the end of the statement, so the text is completely written
    // before the next game starts and reads it.
    std::ofstream(sideFile, std::ios::binary) << R"({"version": 1, "notation": "hexadecimal"})";
    // Has to exist before the new game is built, as the warning comes while that game starts.
    EngineTest::WarningCapture log;
    game.reset();
    game.emplace();
    PanelPlay play(*game);
    play.Loaded();
    EXPECT_EQ(Text("Canvas/Wallet/Caption"), "1 K");
    // Exactly one warning, and a fatal check because the next line indexes it.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("notation \"hexadecimal\" is not one this build knows"), std::string::npos)
        << log.warnings[0];
    game->scene.SendApplicationPause(true);
    EXPECT_EQ(Engine::SideFile::Parse(Engine::Files::ReadAll(sideFile.string())).fields.Text("notation"),
              "hexadecimal");

    play.Tap("Canvas/SettingsButton");
    EXPECT_EQ(Text(std::string(kNotationButton) + "/Caption"), "Letters");
    // The row counts from the letters it shows, so one tap leads to scientific, and the next pause
    // writes that over the unknown name.
    play.Tap(kNotationButton);
    game->scene.SendApplicationPause(true);
    EXPECT_EQ(Engine::SideFile::Parse(Engine::Files::ReadAll(sideFile.string())).fields.Text("notation"), "scientific");
}

TEST_F(NotationScenario, TheKeyListsEverySuffixBesideItsPowerOfTenMarksTheWalletsAndClosesWithTheBackKey) {
    PanelPlay play(*game);
    play.Loaded();
    // Tier 5 is 1000^5 = 10^15, the fifth suffix.
    PanelPlay::Earn(1, 5);  // the wallet at "aa"
    play.Tap("Canvas/SettingsButton");
    play.Tap(kKeyButton);
    ASSERT_TRUE(game->Object(kKey).ActiveInHierarchy());
    EXPECT_FALSE(Tarnbolt::MoveCamera::IsActiveCamera()) << "a drag scrolls the key, not the row";

    // Collects the texts of the active rows in child order. The marker shares the list and is left
    // out by its name, hidden rows by their state, so after scrolling the first text belongs to
    // the first row in view.
    auto rows = [&] {
        std::vector<std::string> texts;
        Engine::GameObject& list = game->Object(kKeyList);
        for (int i = 0; i < list.ChildCount(); ++i) {
            Engine::GameObject& row = list.Child(i);
            if (row.Name() == "Row" && row.ActiveSelf()) texts.push_back(row.GetComponent<Engine::Label>()->Text());
        }
        return texts;
    };
    std::vector<std::string> shown = rows();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], "K = 10^3");
    EXPECT_EQ(shown[4], "aa = 10^15");
    // Row[5] and shown[4] are the same row: the path counts from one, the vector from zero.
    EXPECT_EQ(game->Object(std::string(kKeyList) + "/Row[5]").GetComponent<Engine::Label>()->GetColor(),
              (Engine::Color{1, 0xd2 / 255.0f, 0x3f / 255.0f, 1}))
        << "the wallet's row";
    // Rows are 64 high, so four of them lie above the wallet's.
    const auto* marker = game->Object(std::string(kKeyList) + "/Marker").GetComponent<Engine::RectTransform>();
    EXPECT_EQ(marker->Position.y, 4 * 64.0f) << "behind the fifth row";

    // A finger dragged up the list scrolls it on: the rows in view are later tiers.
    game->Play(std::to_string(game->scene.Time() + 0.05) + " drag 360 900 360 400 0.5\n");
    // The drag starts 0.05 seconds from now and takes 0.5, so it has ended before the rows are
    // read again.
    game->RunFor(1);
    shown = rows();
    ASSERT_FALSE(shown.empty());
    const float offset = game->Object(kKeyList).GetComponent<Engine::ScrollArea>()->ScrollOffset().y;
    EXPECT_GT(offset, 300);
    // The first row is tier 1, as tier 0 has no suffix. With an offset of 400, 400 / 64 is 6.25,
    // so six rows are out of view and tier 7 comes first, beside 10^21.
    const int firstTier = 1 + static_cast<int>(std::floor(offset / 64));
    EXPECT_EQ(shown[0], MoneyManager::instance->Suffixes.at(static_cast<std::size_t>(firstTier)) + " = 10^" +
                            std::to_string(3 * firstTier));

    // Each press closes one layer: this one the key, the next one the settings beneath it.
    game->Play(std::to_string(game->scene.Time() + 0.05) + " back\n");
    game->RunFor(0.5);
    EXPECT_FALSE(game->Object(kKey).ActiveInHierarchy());
    EXPECT_TRUE(game->Object("Canvas/SettingPanel").ActiveInHierarchy()) << "the settings stay open";
    EXPECT_TRUE(Tarnbolt::MoveCamera::IsActiveCamera());
    game->Play(std::to_string(game->scene.Time() + 0.05) + " back\n");
    game->RunFor(0.5);
    EXPECT_FALSE(game->Object("Canvas/SettingPanel").ActiveInHierarchy());
}

}  // namespace
