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
#include <string>
#include <vector>

namespace Bots {

/// A purchase the bot saw go through.
struct Purchase {
    std::string what;  // "hangar 2", "tank 1", "target Bullseye 1"
    double priceLog10 = -std::numeric_limits<double>::infinity();  // log10 of the price shown; free: −∞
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

private:
    struct Goal {
        std::string what;
        std::string tapPath;
        double priceLog10 = -std::numeric_limits<double>::infinity();
        /// The purchase went through (checked at the following looks).
        std::function<bool(BotEyes&)> done;
        bool isPurchase = true;
        int opensShopOf = -1;     // the goal's tap opens the target shop of this hangar
        int opensPreviewOf = -1;  // or the tank preview of this one
    };

    void Look(double frameTime);
    bool HandleAdvertisement();
    bool HandleOfflinePanel();
    bool HandleTargetShop();
    bool HandleTankPreview();
    std::optional<Goal> CheapestGoal();
    bool Press();
    /// Taps the element when it is on the screen, otherwise drags the row toward it.
    bool Reach(const std::string& path);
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
    double lastReturn_ = 0;
    double awaySeconds_ = 0;

    std::optional<Goal> expected_;
    double expectedUntil_ = 0;
    int shopHangar_ = -1;     // the hangar whose targets the shop shows
    int previewHangar_ = -1;  // the hangar whose tank preview is open
    std::map<int, double> tankPriceLog10_;  // as last seen in each hangar's preview
    std::map<int, int> nextTypeAt_;         // destroyed targets that unlock the next type, as last seen
    std::map<int, double> skipAskedAt_;     // when each construction's skip was last asked for
    bool rewardAsked_ = false;              // the offline panel's reward button was tapped
};

/// The object path of the hangar at `index` (from 0) in the row.
std::string HangarPath(int index);

}  // namespace Bots
