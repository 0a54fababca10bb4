#include "app/bots/BotPlayer.h"

#include "app/bots/MoneyCaption.h"
#include "engine/core/Scene.h"
#include "platform/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Bots {
namespace {

constexpr double kLookEvery = 1.0 / 3.0;  // seconds: three taps a second at most
constexpr double kConfirmWithin = 3;      // seconds for a tapped purchase to show on the screen
constexpr double kSkipAgainAfter = 20;    // seconds before a refused skip is asked for again
constexpr double kPriceSlack = 1e-6;      // log10: the captions round alike
constexpr double kFree = -std::numeric_limits<double>::infinity();  // log10 of nothing
constexpr const char* kAd = "AdNetwork/AdCanvas/Advertisement";
constexpr const char* kOffline = "OfflineCanvas/OfflinePanel";
constexpr const char* kShop = "ShopCanvas/TargetShop/Panel";
constexpr const char* kShopSlots = "ShopCanvas/TargetShop/Panel/Window/List/TargetItemSlot";
constexpr const char* kShootBoost = "shoot boost ";  // what an advertisement for a tank's boost is asked for

std::string Indexed(const std::string& path, int index) {
    return index == 0 ? path : path + "[" + std::to_string(index + 1) + "]";
}

/// The last name of an object path: "Window/SpeedRow/UpgrateSpeedButton" → "UpgrateSpeedButton".
std::string LastName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

int WholeNumber(const std::string& text, int otherwise) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() ? otherwise : static_cast<int>(value);
}

}  // namespace

std::string HangarPath(int index) { return Indexed("HangarSpawnPoint/Hangar", index); }

BotPlayer::Goal BotPlayer::Buying(std::string what, std::string tapPath, double priceLog10,
                                  std::function<bool(BotEyes&)> done) {
    Goal goal;
    goal.what = std::move(what);
    goal.tapPath = std::move(tapPath);
    goal.priceLog10 = priceLog10;
    goal.done = std::move(done);
    return goal;
}

BotPlayer::Goal BotPlayer::Stepping(std::string what, std::string tapPath, double priceLog10,
                                    std::function<bool(BotEyes&)> done) {
    Goal goal = Buying(std::move(what), std::move(tapPath), priceLog10, std::move(done));
    goal.isPurchase = false;
    return goal;
}

BotPlayer::BotPlayer(Engine::Scene& scene, BotSettings settings, std::vector<std::string> moneySuffixes)
    : scene_(scene), settings_(std::move(settings)), suffixes_(std::move(moneySuffixes)), eyes_(scene), hands_(scene) {}

void BotPlayer::BeforeFrame(double frameTime) {
    if (frameTime >= nextLook_ && hands_.Idle()) {
        nextLook_ = frameTime + kLookEvery;
        eyes_.Blink();
        Look(frameTime);
    }
    hands_.Feed(frameTime);
}

int BotPlayer::HangarCount() const {
    int count = 0;
    while (scene_.Find(HangarPath(count))) ++count;
    return count;
}

double BotPlayer::WalletLog10() const {
    return ReadMoneyCaption(eyes_.Caption("Canvas/Wallet"), suffixes_)
        .value_or(-std::numeric_limits<double>::infinity());
}

bool BotPlayer::CanPay(double priceLog10) const { return WalletLog10() + kPriceSlack >= priceLog10; }

int BotPlayer::DestroyedAt(int hangar) const {
    return WholeNumber(eyes_.Caption(HangarPath(hangar) + "/AmountDestroyedTargetsText"), 0);
}

void BotPlayer::Expect(Goal goal, double until) {
    expected_ = std::move(goal);
    expectedUntil_ = until;
    expectedCoveredOver_ = false;
}

void BotPlayer::CheckExpected(double frameTime) {
    if (!expected_) return;
    if (eyes_.IsShown(kAd) || eyes_.IsShown(kOffline)) expectedCoveredOver_ = true;
    if (expected_->done(eyes_)) {
        if (expected_->isPurchase && onPurchase) onPurchase({expected_->what, expected_->priceLog10});
        expected_.reset();
    } else if (frameTime > expectedUntil_) {
        // Refused with nothing in the way: an upgrade at its limit, not tried again. A tap that an
        // advertisement, the offline panel or a leave came over may never have landed: tried again.
        if (!expected_->refusedKey.empty() && !expectedCoveredOver_) refused_.insert(expected_->refusedKey);
        expected_.reset();
    }
}

void BotPlayer::Look(double frameTime) {
    CheckExpected(frameTime);
    if (HandleAdvertisement(frameTime)) return;
    if (eyes_.IsShown("Canvas/LoadingPanel")) return;
    if (HandleOfflinePanel()) return;
    if (settings_.playSeconds > 0 && frameTime - playedAtLastLeave_ >= settings_.playSeconds) {
        hands_.LeaveAndReturn(settings_.awaySeconds);
        expectedCoveredOver_ = true;
        awaySeconds_ += settings_.awaySeconds;
        playedAtLastLeave_ += settings_.playSeconds;
        rewardAsked_ = false;
        if (onReturn) onReturn(settings_.awaySeconds);
        return;
    }
    if (expected_) return;  // waits to see the last purchase through
    if (HandleTargetShop()) return;
    if (HandleTankPreview()) return;
    if (HandleUpgradePanel(frameTime)) return;

    if (std::optional<Goal> goal = CheapestGoal(); goal && CanPay(goal->priceLog10)) {
        const std::string path = goal->tapPath;
        if (!Reach(path)) return;
        if (goal->opensShopOf >= 0) shopHangar_ = goal->opensShopOf;
        if (goal->opensPreviewOf >= 0) previewHangar_ = goal->opensPreviewOf;
        if (goal->opensPanel) openPanel_ = goal->opensPanel;
        if (goal->asksForAd) adAskedFor_ = goal->what;
        if (goal->done) Expect(std::move(*goal), frameTime + kConfirmWithin);
        return;
    }
    if (settings_.presses) Press(frameTime);
}

bool BotPlayer::HandleAdvertisement(double frameTime) {
    if (!eyes_.IsShown(kAd)) {
        if (adSeenAt_) {
            if (adAskedFor_.starts_with(kShootBoost)) boostedUntil_ = frameTime + settings_.shootBoostSeconds;
            if (onAdvertisement) onAdvertisement({adAskedFor_.empty() ? "plain" : adAskedFor_, frameTime - *adSeenAt_});
            adAskedFor_.clear();
            adSeenAt_.reset();
        }
        return false;
    }
    if (!adSeenAt_) adSeenAt_ = frameTime;
    const std::string skip = std::string(kAd) + "/SkipButton";
    const std::string close = std::string(kAd) + "/CloseButton";
    if (!settings_.watchesAds && eyes_.OnScreen(skip)) {
        hands_.Tap(skip);
    } else if (eyes_.OnScreen(close)) {
        hands_.Tap(close);
    }
    return true;
}

bool BotPlayer::HandleOfflinePanel() {
    if (!eyes_.IsShown(kOffline)) return false;
    const std::string reward = std::string(kOffline) + "/Window/RewardMoneyButton";
    const std::string take = std::string(kOffline) + "/Window/GetMoneyButton";
    if (settings_.watchesAds && !rewardAsked_ && eyes_.IsUsable(reward) && eyes_.OnScreen(reward)) {
        hands_.Tap(reward);
        rewardAsked_ = true;
        adAskedFor_ = "offline reward";
    } else if (eyes_.OnScreen(take)) {
        // Also after an asked-for reward that did not come: the plain amount is still there to take.
        hands_.Tap(take);
    }
    return true;
}

bool BotPlayer::HandleTargetShop() {
    if (!eyes_.IsShown(kShop)) return false;
    const int destroyed = shopHangar_ >= 0 ? DestroyedAt(shopHangar_) : 0;
    int nextAt = std::numeric_limits<int>::max();
    for (int slot = 0;; ++slot) {
        const std::string button = Indexed(kShopSlots, slot) + "/BuyButton";
        if (!scene_.Find(button)) break;
        if (!eyes_.IsUsable(button)) continue;  // owned already
        const std::string name = eyes_.Caption(Indexed(kShopSlots, slot) + "/Name");
        const int needed = WholeNumber(eyes_.Caption(button), std::numeric_limits<int>::max());
        if (needed <= destroyed) {
            if (Reach(button))
                Expect(Buying("target " + name + " " + std::to_string(shopHangar_ + 1), button, kFree,
                              [button](BotEyes& eyes) { return !eyes.IsUsable(button); }),
                       nextLook_ + kConfirmWithin);
            return true;
        }
        nextAt = std::min(nextAt, needed);
    }
    if (shopHangar_ >= 0) nextTypeAt_[shopHangar_] = nextAt;
    hands_.Tap("ShopCanvas/TargetShop/Panel/Window/CloseButton");
    shopHangar_ = -1;
    return true;
}

bool BotPlayer::HandleTankPreview() {
    if (previewHangar_ < 0) return false;
    const std::string panel = HangarPath(previewHangar_) + "/Preview/Panel";
    if (!eyes_.IsShown(panel)) {
        previewHangar_ = -1;
        return false;
    }
    const std::string buy = panel + "/BuyTankButton";
    const std::optional<double> price = ReadMoneyCaption(eyes_.Caption(buy), suffixes_);
    if (price) tankPriceLog10_[previewHangar_] = *price;
    if (price && eyes_.IsUsable(buy) && CanPay(*price)) {
        const std::string upgrade = HangarPath(previewHangar_) + "/UpgrateTankButton";
        if (Reach(buy)) {
            Expect(Buying("tank " + std::to_string(previewHangar_ + 1), buy, *price,
                          [upgrade](BotEyes& eyes) { return eyes.IsShown(upgrade); }),
                   nextLook_ + kConfirmWithin);
        }
        return true;
    }
    hands_.Tap(panel + "/CloseButton");  // left behind once the screen shows it closed
    return true;
}

std::optional<BotPlayer::Goal> BotPlayer::CheapestGoal() {
    std::optional<Goal> best;
    auto consider = [&best](Goal goal) {
        if (!best || goal.priceLog10 < best->priceLog10) best = std::move(goal);
    };
    const int hangars = HangarCount();
    // A new hangar is of use once every hangar bought has a tank to earn with.
    bool everyTankBought = true;
    for (int i = 0; i < hangars; ++i)
        if (!eyes_.IsShown(HangarPath(i) + "/BuyHangarButton") && !eyes_.IsShown(HangarPath(i) + "/UpgrateTankButton"))
            everyTankBought = false;
    for (int i = 0; i < hangars; ++i) {
        const std::string hangar = HangarPath(i);
        const std::string buyHangar = hangar + "/BuyHangarButton";
        if (eyes_.IsShown(buyHangar)) {
            if (!everyTankBought) continue;
            if (auto price = ReadMoneyCaption(eyes_.Caption(buyHangar), suffixes_))
                consider(Buying("hangar " + std::to_string(i + 1), buyHangar, *price,
                                [buyHangar](BotEyes& eyes) { return !eyes.IsShown(buyHangar); }));
            continue;
        }
        const std::string skip = hangar + "/BuildView/SkipButton";
        if (settings_.watchesAds && eyes_.IsShown(skip)) {
            auto asked = skipAskedAt_.find(i);
            if (asked == skipAskedAt_.end() || scene_.Time() - asked->second >= kSkipAgainAfter) {
                skipAskedAt_[i] = scene_.Time();
                Goal ask = Stepping("skip " + std::to_string(i + 1), skip, kFree, {});
                ask.asksForAd = true;
                consider(std::move(ask));
            }
        }
        const std::string targets = hangar + "/ShowTargetsButton";
        auto nextType = nextTypeAt_.find(i);
        if (eyes_.IsShown(targets) && (nextType == nextTypeAt_.end() || DestroyedAt(i) >= nextType->second)) {
            const std::string shop = kShop;
            Goal look = Stepping("shop " + std::to_string(i + 1), targets, kFree,
                                 [shop](BotEyes& eyes) { return eyes.IsShown(shop); });
            look.opensShopOf = i;
            consider(std::move(look));
        }
        const std::string tank = hangar + "/PreviewTankButton";
        if (eyes_.IsShown(tank)) {
            auto price = tankPriceLog10_.find(i);
            const std::string panel = hangar + "/Preview/Panel";
            // Unknown until the preview has been seen once: looking costs nothing.
            Goal look = Stepping("preview " + std::to_string(i + 1), tank,
                                 price == tankPriceLog10_.end() ? kFree : price->second,
                                 [panel](BotEyes& eyes) { return eyes.IsShown(panel); });
            look.opensPreviewOf = i;
            consider(std::move(look));
        }
    }
    // Upgrades are of use once a tank earns, and are bought only when nothing else is cheaper.
    cheapestElsewhere_ = best ? best->priceLog10 : std::numeric_limits<double>::infinity();
    bool anyTank = false;
    for (int i = 0; i < hangars; ++i) anyTank = anyTank || eyes_.IsShown(HangarPath(i) + "/UpgrateTankButton");
    for (const UpgradePanel& panel : UpgradePanels(hangars)) {
        if (!anyTank || !eyes_.IsShown(panel.opener)) continue;
        auto cheapest = cheapestOn_.find(panel.key);
        const double price = cheapest == cheapestOn_.end() ? kFree : cheapest->second;
        // Paid in destroyed targets: worth a look once the hangar has destroyed enough.
        const bool inTargets = !panel.destroyedCount.empty();
        if (inTargets && cheapest != cheapestOn_.end() &&
            !CanSpendTargets(panel.hangar, DestroyedAt(panel.hangar), price))
            continue;
        Goal look = Stepping("open " + panel.key, panel.opener, inTargets ? kFree : price, {});
        look.opensPanel = panel;
        consider(std::move(look));
    }
    if (settings_.watchesAds) {
        for (const char* boost :
             {"ScreenButtons/BoostButtons/X2MoneyButton", "ScreenButtons/BoostButtons/TargetDriverButton"})
            if (eyes_.IsUsable(boost)) {
                Goal ask = Stepping("boost " + LastName(boost), boost, kFree, {});
                ask.asksForAd = true;
                consider(std::move(ask));
            }
        if (std::optional<Goal> boost = ShootBoostGoal(hangars)) consider(std::move(*boost));
    }
    return best;
}

std::vector<BotPlayer::UpgradePanel> BotPlayer::UpgradePanels(int hangars) const {
    std::vector<UpgradePanel> panels;
    panels.push_back(
        {.key = "truck",
         .opener = "ScreenButtons/BoostButtons/OpenTruckPanelButton",
         .panel = "ScreenButtons/TargetDriverPanel",
         .buttons = {"Window/SpeedRow/UpgrateSpeedButton", "Window/DelayRow/UpgrateDealySpawnButton",
                     "Window/LoadRow/UpgrateAmountTargetsButton", "Window/UnloadRow/UpgrateUnloadTimeTargetsButton"},
         .destroyedCount = {},
         .hangar = -1,
         .shootBoost = {},
         .forShootBoost = false});
    for (int i = 0; i < hangars; ++i) {
        const std::string hangar = HangarPath(i);
        panels.push_back(TankPanel(i));
        panels.push_back(
            {.key = "space " + std::to_string(i + 1),
             .opener = hangar + "/HangarInfoButton",
             .panel = "UpgradeCanvas/HangarInfoPanel",
             .buttons = {"Window/SpaceRow/UpgrateAmountSpaceTargetsButton"},
             .destroyedCount = "UpgradeCanvas/HangarInfoPanel/Window/DestroyedRow/AmountDestroyTargetsText",
             .hangar = i,
             .shootBoost = {},
             .forShootBoost = false});
    }
    return panels;
}

BotPlayer::UpgradePanel BotPlayer::TankPanel(int hangar) {
    return {.key = "tank " + std::to_string(hangar + 1),
            .opener = HangarPath(hangar) + "/UpgrateTankButton",
            .panel = "UpgradeCanvas/TankSettingPanel",
            .buttons = {"Window/MoneyRow/MoneyAddUpgrateButton", "Window/ReloadRow/ReloadGunUpgrateButton",
                        "Window/SpreadRow/GunSpreadUpgrateButton"},
            .destroyedCount = {},
            .hangar = hangar,
            .shootBoost = "Window/ShootBoostButton",
            .forShootBoost = false};
}

std::optional<BotPlayer::Goal> BotPlayer::ShootBoostGoal(int hangars) {
    // The newest tank earns the most; an asked-for boost that brought no advertisement is asked for again.
    const double now = scene_.Time();
    if (settings_.shootBoostSeconds <= 0 || now < boostedUntil_ || now - boostAskedAt_ < kSkipAgainAfter)
        return std::nullopt;
    for (int i = hangars - 1; i >= 0; --i) {
        if (!eyes_.IsShown(HangarPath(i) + "/UpgrateTankButton")) continue;
        Goal ask = Stepping(kShootBoost + std::to_string(i + 1), HangarPath(i) + "/UpgrateTankButton", kFree, {});
        ask.opensPanel = TankPanel(i);
        ask.opensPanel->forShootBoost = true;
        return ask;
    }
    return std::nullopt;
}

bool BotPlayer::AskForShootBoost(UpgradePanel& panel, double frameTime) {
    if (!panel.forShootBoost) return false;
    panel.forShootBoost = false;  // not usable now: the panel's upgrades are looked at instead
    boostAskedAt_ = frameTime;
    const std::string boost = panel.panel + "/" + panel.shootBoost;
    if (!eyes_.IsUsable(boost) || !eyes_.OnScreen(boost)) return false;
    hands_.Tap(boost);  // the game closes the panel and shows the advertisement
    adAskedFor_ = kShootBoost + std::to_string(panel.hangar + 1);
    boostedHangar_ = panel.hangar;
    return true;
}

std::optional<double> BotPlayer::PriceOn(const UpgradePanel& panel, const std::string& button) const {
    const std::string caption = eyes_.Caption(button);
    if (panel.destroyedCount.empty()) return ReadMoneyCaption(caption, suffixes_);
    const int count = WholeNumber(caption, -1);
    if (count < 0) return std::nullopt;
    return count;
}

bool BotPlayer::CanPayOn(const UpgradePanel& panel, double price) const {
    if (panel.destroyedCount.empty()) return CanPay(price);
    return CanSpendTargets(panel.hangar, WholeNumber(eyes_.Caption(panel.destroyedCount), 0), price);
}

bool BotPlayer::CanSpendTargets(int hangar, int destroyed, double price) const {
    // Space spends destroyed targets, and the shop counts them: the bot keeps what the next target
    // type needs (nothing once every type is owned).
    auto nextType = nextTypeAt_.find(hangar);
    if (nextType == nextTypeAt_.end()) return false;  // the shop has not been seen yet
    const double keep = nextType->second == std::numeric_limits<int>::max() ? 0 : nextType->second;
    return price > 0 && destroyed - price >= keep;
}

bool BotPlayer::HandleUpgradePanel(double frameTime) {
    if (!openPanel_) return false;
    const UpgradePanel& panel = *openPanel_;
    if (!eyes_.IsShown(panel.panel)) {
        openPanel_.reset();
        return false;
    }
    if (AskForShootBoost(*openPanel_, frameTime)) return true;
    std::optional<std::string> choice;
    std::string choiceKey;  // its refusal key
    double choicePrice = std::numeric_limits<double>::infinity();
    double cheapest = std::numeric_limits<double>::infinity();
    for (const std::string& name : panel.buttons) {
        const std::string button = panel.panel + "/" + name;
        const std::string refusedKey = panel.key + " " + name;
        if (refused_.count(refusedKey) || !eyes_.IsUsable(button)) continue;
        const std::optional<double> price = PriceOn(panel, button);
        if (!price) continue;
        cheapest = std::min(cheapest, *price);
        const bool cheapEnough = !panel.destroyedCount.empty() || *price <= cheapestElsewhere_ + kPriceSlack;
        if (*price < choicePrice && cheapEnough && CanPayOn(panel, *price)) {
            choice = button;
            choiceKey = refusedKey;
            choicePrice = *price;
        }
    }
    if (choice) {
        const std::string button = *choice;
        // Every purchase changes something the panel reads (a level, a value, a count).
        const std::string panelPath = panel.panel;
        // The shoot boost's line counts a running boost down: it changes without any purchase.
        const std::string counting = panel.shootBoost.empty() ? "" : panelPath + "/" + panel.shootBoost;
        const std::string before = eyes_.TextsUnder(panelPath, counting);
        if (Reach(button)) {
            Goal buy =
                Buying(panel.key + " " + LastName(button), button, panel.destroyedCount.empty() ? choicePrice : kFree,
                       [panelPath, counting, before](BotEyes& eyes) {
                           return eyes.TextsUnder(panelPath, counting) != before;
                       });
            // A wallet that reads the same as the price may be short of it by what the captions round
            // away: a refusal then says nothing about a limit.
            const bool surelyPaid = !panel.destroyedCount.empty() || WalletLog10() > choicePrice + kPriceSlack;
            if (surelyPaid) buy.refusedKey = choiceKey;
            Expect(std::move(buy), frameTime + kConfirmWithin);
        }
        return true;
    }
    // Space is worth a look again once its price in targets could be paid; money panels once the wallet covers it.
    cheapestOn_[panel.key] = panel.destroyedCount.empty() ? cheapest : std::max(cheapest, 1.0);
    // Left behind only once the screen shows it closed: a close that an advertisement took would leave
    // it open, and with it a view that cannot be panned.
    hands_.Tap(panel.panel + "/Window/CloseButton");
    return true;
}

bool BotPlayer::Reach(const std::string& path) {
    if (eyes_.OnScreen(path)) {
        hands_.Tap(path);
        return true;
    }
    const std::optional<Engine::Vector2> where = eyes_.WhereOnScreen(path);
    if (!where) return false;
    // Drags the row along the ground, below the hangars' buttons, at most half a screen at a time.
    const float width = static_cast<float>(Engine::Screen::Width());
    const float middle = width * 0.5f;
    const float shift = std::clamp(where->x - middle, -width * 0.5f, width * 0.5f);
    const float y = static_cast<float>(Engine::Screen::Height()) * 0.3f;
    hands_.Drag(middle + shift * 0.5f, y, middle - shift * 0.5f, y, 0.3);
    return false;
}

bool BotPlayer::Press(double frameTime) {
    // The hangar in view if its tank has a target in front of it, else the newest such hangar; a
    // boosted tank fires by itself faster than presses could make it.
    int chosen = -1;
    const int hangars = HangarCount();
    for (int i = hangars - 1; i >= 0; --i) {
        if (i == boostedHangar_ && frameTime < boostedUntil_) continue;
        const std::string hangar = HangarPath(i);
        if (!eyes_.IsShown(hangar + "/UpgrateTankButton") || eyes_.ShownChildren(hangar + "/TargetPoint") == 0)
            continue;
        if (eyes_.OnScreen(hangar + "/ShootArea")) {
            chosen = i;
            break;
        }
        if (chosen < 0) chosen = i;
    }
    if (chosen < 0) return false;
    return Reach(HangarPath(chosen) + "/ShootArea");
}

}  // namespace Bots
