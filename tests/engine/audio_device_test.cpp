// The sound device through SDL_mixer, with SDL's dummy audio driver (it consumes sound at the real
// rate without hardware), and the silent start when no device can be opened.
#include "audio_test_support.h"
#include "core_test_support.h"
#include "engine/audio/AudioSystem.h"
#include "engine/sdl/SoundDevice.h"
#include "platform/Audio.h"
#include "platform/Scene.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Engine;
using namespace EngineTest;

namespace {

// Waits (wall clock, the device plays in real time) until the source has stopped, at most `limit`.
bool EndsWithin(const AudioSource& source, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!source.IsPlaying()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(SoundDevice, PlaysStopsAndEndsClipsOnTheDevice) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_TRUE(OpenSoundDevice());
    EXPECT_STRNE(AudioSystem::Output().Description(), "silent");
    Scene scene;
    AudioSource& source = CreateObject("speaker").AddComponent<AudioSource>();

    source.clip = "Click";
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(EndsWithin(source, std::chrono::seconds(3))) << "a 50 ms click ends by itself";

    source.loop = true;
    source.pitch = 0.5f;  // the click, 100 ms long at half its pitch
    source.Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));  // beyond twice its length
    EXPECT_TRUE(source.IsPlaying()) << "a loop goes on";
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    CloseSoundDevice();
    EXPECT_STREQ(AudioSystem::Output().Description(), "silent");
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

TEST(SoundDevice, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    detail::ForgetSilenceLogged();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    LogCapture log;
    EXPECT_FALSE(OpenSoundDevice());
    EXPECT_FALSE(OpenSoundDevice());
    EXPECT_EQ(log.CountContaining("runs silent"), 1);
    EXPECT_STREQ(AudioSystem::Output().Description(), "silent");

    Scene scene;
    AudioSource& source = CreateObject("speaker").AddComponent<AudioSource>();
    source.clip = "UpClick";
    source.Play();
    EXPECT_TRUE(source.IsPlaying()) << "sources behave as with a device";
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
