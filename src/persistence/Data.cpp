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

void Data::SetDateNow() { Date = Engine::Culture::DateTimeText(Engine::Clock::Now()); }

}  // namespace Tarnbolt
