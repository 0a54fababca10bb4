#pragma once
// What a hangar's record has reached: built, its tank bought, the target types it owns, its level.
// Code that changes one of those (or resets the record) raises Changed after the change, so that
// whoever follows the progress looks at the records only when one may have changed.

#include "platform/Notification.h"
#include "platform/PerGame.h"

namespace Tarnbolt {

struct HangarProgress {
    inline static Engine::PerGame<Engine::Notification> Changed;
};

}  // namespace Tarnbolt
