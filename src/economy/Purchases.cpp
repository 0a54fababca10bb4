/*
 * Holds a single function pointer: a new handler replaces the last, null silences Made.
 */
#include "economy/Purchases.h"

namespace Tarnbolt::Purchases {
namespace {

Handler handler = nullptr;

}  // namespace

void SetHandler(Handler h) { handler = h; }

void Made() {
    if (handler) handler();
}

}  // namespace Tarnbolt::Purchases
