#include "persistence/Data.h"

#include "platform/Clock.h"
#include "platform/Culture.h"

namespace Tarnbolt {

void Data::Reset() {
    Money = 1;
    MoneyTier = 1;
    MaxMoney = 1;
    MaxMoneyTier = 1;
    SetDateNow();
}

void Data::SetDateNow() {
    // A clock past the last reading a date text can hold stamps that last reading, which the next
    // start can read back, rather than a text it cannot.
    const Engine::DateTime latest = *Engine::DateTime::FromParts(9999, 12, 31, 23, 59, 59);
    const Engine::DateTime now = Engine::Clock::Now();
    Date = Engine::Culture::DateTimeText(latest < now ? latest : now);
}

}  // namespace Tarnbolt
