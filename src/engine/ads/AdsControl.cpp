/*
 * Keeps two program-wide switches in file-local variables, reached through plain setters and
 * getters without locking.
 */
#include "engine/ads/AdsControl.h"

namespace Engine::Ads {
namespace {
bool supported = true;
bool unattended = false;
}  // namespace

void SetSupported(bool value) { supported = value; }
bool Supported() { return supported; }
void SetUnattended(bool value) { unattended = value; }
bool Unattended() { return unattended; }

}  // namespace Engine::Ads
