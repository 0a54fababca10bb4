#include "economy/TimeSub.h"

#include "persistence/DataManager.h"
#include "platform/Clock.h"
#include "platform/Culture.h"
#include "platform/Log.h"
#include "platform/PerGame.h"

#include <cstdint>
#include <optional>

namespace Extensoins {
namespace {

/// The save date in the store; none before the store has records.
std::optional<std::string> StoredDate() {
    const auto& data = Tarnbolt::DataManager::data;
    return data ? data->Date : std::nullopt;
}

/// One warning per unreadable text, however often the time away is asked for.
void WarnUnreadable(const std::optional<std::string>& stored) {
    static Engine::PerGame<bool> warned{false};
    static Engine::PerGame<std::optional<std::string>> warnedText;
    if (warned && warnedText == stored) return;
    warned = true;
    warnedText = stored;
    if (!stored) {
        Engine::Log::Warning("The save holds no date; the time away counts as 0 seconds.");
        return;
    }
    Engine::Log::Warning("The saved date \"" + *stored +
                         "\" cannot be read in the current culture; the time away counts as 0 seconds.");
}

/// The time from the stored save date to now, truncated to whole seconds by the callers' parts.
Engine::TimeSpan TimeSinceSave() {
    const std::optional<std::string> stored = StoredDate();
    std::optional<Engine::DateTime> saved;
    if (stored) saved = Engine::Culture::ParseDateTime(*stored);
    if (!saved) {
        WarnUnreadable(stored);
        return {};
    }
    return Engine::Clock::Now() - *saved;
}

}  // namespace

float TimeSub::GetRemainTime() {
    const Engine::TimeSpan away = TimeSinceSave();
    // Each product in whole numbers, then summed as floats in this order.
    const std::int64_t days = away.Days();
    float seconds = static_cast<float>(days * 86400);
    seconds += static_cast<float>(away.Hours() * 3600);
    seconds += static_cast<float>(away.Minutes() * 60);
    seconds += static_cast<float>(away.Seconds());
    return seconds;
}

std::string TimeSub::GetEarnedTime() {
    const Engine::TimeSpan away = TimeSinceSave();
    std::string text;
    if (away.Days() != 0) text += Engine::Culture::IntegerText(away.Days()) + "d ";
    if (away.Hours() != 0) text += Engine::Culture::IntegerText(away.Hours()) + "h ";
    if (away.Minutes() != 0) text += Engine::Culture::IntegerText(away.Minutes()) + "m ";
    if (away.Seconds() != 0) text += Engine::Culture::IntegerText(away.Seconds()) + "s";
    return text;
}

}  // namespace Extensoins
