#pragma once
// Opening the sound device for the window.

namespace Engine {

/// Makes the sound device the audio output. When there is no device (or it cannot be opened) the
/// game goes on silent, and this is logged once per run, however often it is tried. Returns whether
/// the sound device is in use.
bool OpenSoundDevice();

/// Puts the silent output back and closes the device (the window's end).
void CloseSoundDevice();

namespace detail {
/// Forgets that the silence was logged (tests that check the one line run in one process).
void ForgetSilenceLogged();
}  // namespace detail

}  // namespace Engine
