#pragma once
// A bot's headless run: the bot plays, the balance log records, and the day lines of a soak run
// report what the game holds. The program calls it before every frame (Engine::HeadlessPlayer).

#include "app/bots/BalanceLog.h"
#include "app/bots/BotPlayer.h"
#include "app/bots/BotSettings.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Scene;
}

namespace Bots {

struct BotRunSettings {
    BotSettings bot;
    std::string csvPath;      // empty: no balance log
    double sampleEvery = 60;  // seconds of play between the log's sample rows
    double reportEvery = 0;    // seconds of clock time between report lines; 0: none
    double playedSeconds = 0;  // the run's last frame: the report gives a closing line there
};

class BotRun {
public:
    explicit BotRun(BotRunSettings settings);

    void BeforeFrame(Engine::Scene& scene, double frameTime);

private:
    void Report(Engine::Scene& scene, double clockSeconds, const std::string& label);

    BotRunSettings settings_;
    std::unique_ptr<BotPlayer> player_;
    std::optional<BalanceLog> log_;
    double nextSample_ = 0;
    double nextReport_ = 0;
    double frameTime_ = 0;
};

/// The seconds of play that, with the bot's leaves, make `clockSeconds` of clock time.
double PlayedSecondsFor(double clockSeconds, const BotSettings& bot);

}  // namespace Bots
