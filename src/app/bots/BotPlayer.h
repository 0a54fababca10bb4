#pragma once
// A player for headless runs: looks at the screen (BotEyes), decides, and taps, drags and leaves
// (BotHands). It never calls the game's rules: whatever it gets, it gets through the buttons.
//
// Each look comes a third of a second after the last one, and each look makes at most one tap or
// drag, so the bot never taps more than three times a second. It starts a gesture only when the
// last one is over.

#include "app/bots/BotEyes.h"
#include "app/bots/BotHands.h"
#include "app/bots/BotSettings.h"

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Bots {

/// A purchase the bot saw go through.
struct Purchase {
    std::string what;                                              // "hangar 2", "tank 1", "target Bullseye 1"
    double priceLog10 = -std::numeric_limits<double>::infinity();  // log10 of the price shown; free: −∞
};

/// An advertisement the bot sat through: what it asked for by watching, and how long it was shown.
struct Advertisement {
    std::string reason;  // "boost X2MoneyButton", "offline reward", "skip 3"; "plain" when nothing was asked for
    double seconds = 0;  // game time from the look that first saw it to the one that saw it gone
};

class BotPlayer {
public:
    BotPlayer(Engine::Scene& scene, BotSettings settings, std::vector<std::string> moneySuffixes);

    /// Call before every frame with the game time the frame will have.
    void BeforeFrame(double frameTime);

    /// Seconds spent away from the game so far: the clock is ahead of game time by this much.
    double AwaySeconds() const { return awaySeconds_; }
    const BotSettings& Settings() const { return settings_; }

    std::function<void(const Purchase&)> onPurchase;
    /// Called when the bot has come back from a leave, with the seconds it was away.
    std::function<void(double)> onReturn;
    /// Called when an advertisement the bot saw has gone.
    std::function<void(const Advertisement&)> onAdvertisement;

private:
    /// A panel of upgrades: opened by a button, bought from with its buttons, closed with its own.
    struct UpgradePanel {
        std::string key;     // "tank 3", "truck", "space 3": what the bot remembers it by
        std::string opener;  // the button that opens it
        std::string panel;
        std::vector<std::string> buttons;  // below the panel, each caption a price
        std::string destroyedCount;        // paid in this hangar's destroyed targets, shown here
        int hangar = -1;
        std::string shootBoost;  // below the panel: asks for an advertisement that boosts the hangar's tank
        bool forShootBoost = false;  // opened to ask for that boost first
    };

    struct Goal {
        std::string what;
        std::string tapPath;
        double priceLog10 = -std::numeric_limits<double>::infinity();
        /// The purchase went through (checked at the following looks).
        std::function<bool(BotEyes&)> done;
        bool isPurchase = true;
        int opensShopOf = -1;     // the goal's tap opens the target shop of this hangar
        int opensPreviewOf = -1;  // or the tank preview of this one
        std::optional<UpgradePanel> opensPanel;
        std::string refusedKey;  // remembered as refused when the purchase does not show in time
        bool asksForAd = false;  // the tap asks for a rewarded advertisement
    };

    static Goal Buying(std::string what, std::string tapPath, double priceLog10, std::function<bool(BotEyes&)> done);
    /// A tap on the way to a purchase (opening a panel, asking for an advertisement).
    static Goal Stepping(std::string what, std::string tapPath, double priceLog10, std::function<bool(BotEyes&)> done);

    void Look(double frameTime);
    std::vector<UpgradePanel> UpgradePanels(int hangars) const;
    static UpgradePanel TankPanel(int hangar);
    /// Asks for the shoot boost of the newest tank once the last one is over.
    std::optional<Goal> ShootBoostGoal(int hangars);
    /// Taps the open panel's shoot boost if it was opened for that; once either way.
    bool AskForShootBoost(UpgradePanel& panel, double frameTime);
    bool HandleUpgradePanel(double frameTime);
    /// The price to pay from the panel's buttons: money (log10) or destroyed targets.
    std::optional<double> PriceOn(const UpgradePanel& panel, const std::string& button) const;
    bool CanPayOn(const UpgradePanel& panel, double price) const;
    bool CanSpendTargets(int hangar, int destroyed, double price) const;
    bool HandleAdvertisement(double frameTime);
    bool HandleOfflinePanel();
    bool HandleTargetShop();
    bool HandleTankPreview();
    std::optional<Goal> CheapestGoal();
    bool Press(double frameTime);
    /// Taps the element when it is on the screen, otherwise drags the row toward it.
    bool Reach(const std::string& path);
    void Expect(Goal goal, double until);  // waits until then for the tapped goal to show
    void CheckExpected(double frameTime);

    int HangarCount() const;
    double WalletLog10() const;
    bool CanPay(double priceLog10) const;
    int DestroyedAt(int hangar) const;

    Engine::Scene& scene_;
    BotSettings settings_;
    std::vector<std::string> suffixes_;
    BotEyes eyes_;
    BotHands hands_;
    double nextLook_ = 0;
    double playedAtLastLeave_ = 0;  // on the schedule: leaves do not drift with the looks
    double awaySeconds_ = 0;

    std::optional<Goal> expected_;
    double expectedUntil_ = 0;
    bool expectedCoveredOver_ = false;      // an advertisement, the offline panel or a leave came since the tap
    int shopHangar_ = -1;                   // the hangar whose targets the shop shows
    int previewHangar_ = -1;                // the hangar whose tank preview is open
    std::map<int, double> tankPriceLog10_;  // as last seen in each hangar's preview
    std::map<int, int> nextTypeAt_;         // destroyed targets that unlock the next type, as last seen
    std::map<int, double> skipAskedAt_;     // when each construction's skip was last asked for
    bool rewardAsked_ = false;              // the offline panel's reward button was tapped
    std::string adAskedFor_;                // the last tap that asks for an advertisement, until one shows
    std::optional<double> adSeenAt_;        // the advertisement on the screen was first seen then
    std::optional<UpgradePanel> openPanel_;
    int boostedHangar_ = -1;   // the hangar whose tank the last shoot boost was asked for
    double boostedUntil_ = 0;  // and until when it lasts, from the end of its advertisement
    double boostAskedAt_ = -std::numeric_limits<double>::infinity();  // the last tap on a shoot boost
    double cheapestElsewhere_ = 0;              // log10: the cheapest hangar or tank price at the last choice
    std::map<std::string, double> cheapestOn_;  // the cheapest price last seen on each panel
    std::set<std::string> refused_;             // panel key + button: a tap that changed nothing
};

/// The object path of the hangar at `index` (from 0) in the row.
std::string HangarPath(int index);

}  // namespace Bots
