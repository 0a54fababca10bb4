#include "economy/Timer.h"

#include "platform/Clock.h"
#include "platform/Culture.h"

#include <cmath>
#include <cstdint>

namespace Extensoins {
namespace {

// The largest span a time span of days counts: 10 675 199 days, in milliseconds.
constexpr double LongestMilliseconds = 922337203685477.0;

void AppendPart(std::string& text, long long value, const char* unit) {
    text += Engine::Culture::IntegerText(value);
    text += unit;
}

/// Time in whole milliseconds, rounded (halves away from zero), held within a time span's range.
long long RoundedMilliseconds(float Time) {
    double milliseconds = std::isfinite(Time) ? static_cast<double>(Time) * 1000.0 : 0.0;
    if (milliseconds > LongestMilliseconds) milliseconds = LongestMilliseconds;
    if (milliseconds < -LongestMilliseconds) milliseconds = -LongestMilliseconds;
    return std::llround(milliseconds);
}

}  // namespace

std::string Timer::TimerText(float Time) {
    const Engine::TimeSpan span = Engine::TimeSpan::FromMicroseconds(RoundedMilliseconds(Time) * 1000);

    std::string text;
    if (span.Days() != 0) AppendPart(text, span.Days(), "d ");
    if (span.Hours() != 0) AppendPart(text, span.Hours(), "h ");
    if (span.Minutes() != 0) AppendPart(text, span.Minutes(), "m ");
    AppendPart(text, span.Seconds(), "s");
    return text;
}

long long Timer::WholeSeconds(float Time) { return RoundedMilliseconds(Time) / 1000; }

}  // namespace Extensoins
