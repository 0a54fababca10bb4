#pragma once
// The call that every purchase ends with (a hangar, a tank, an upgrade, a target type): the
// progress changed. What follows is the game's wiring's, which stands above the things bought: it
// sets the handler (the game manager saves soon after). Until a handler is set, nothing happens.

namespace Tarnbolt::Purchases {

using Handler = void (*)();

/// Sets what Made calls from now on.
void SetHandler(Handler handler);

/// A purchase changed the progress: calls the handler, if one is set.
void Made();

}  // namespace Tarnbolt::Purchases
