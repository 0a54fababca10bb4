#pragma once
// The sound values of a save's numbers as the content sets them: the money manager's suffix table,
// the hangar manager's level thresholds and build times, the tank catalogue with the tank upgrade
// steps, the target catalogue. A manager the scene does not hold leaves the defaults.

#include "persistence/SaveValueLimits.h"

namespace Tarnbolt {

/// Read from the managers that the game manager holds; call once content is loaded. Defined with the
/// game's wiring, which holds the managers (game/ContentValueLimits.cpp).
SaveValueLimits ContentValueLimits();

}  // namespace Tarnbolt
