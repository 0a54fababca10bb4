// Audio sources through the silent output: what is played, for how long, and what stops it.
#include "audio_test_support.h"
#include "core_test_support.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynthesis.h"
#include "platform/Audio.h"
#include "platform/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace EngineTest;

namespace {

// A clip of exactly 0.5 s, so its end can be placed on frame boundaries.
void AddHalfSecondClip() {
    // 500 samples at 1000 per second make the half second.
    AudioSystem::Clips().Add(AudioClip{"HalfSecond", 1000, std::vector<float>(500, 0.25f)});
}

// Members are built in declaration order, before the constructor body: the scene has to stand
// before CreateObject, and the silent output is in place before any source can play. The body
// resets the listener volume because it is shared by the whole process and outlives a test.
struct AudioSources : ::testing::Test {
    AudioSources() {
        AddHalfSecondClip();
        AudioSystem::SetListenerVolume(1);
    }
    Scene scene;
    SilentAudioOutput& silent = AudioSystem::UseSilentOutput();
    GameObject& object = CreateObject("speaker");
    AudioSource& source = object.AddComponent<AudioSource>();
};

TEST_F(AudioSources, PlaysWithItsSettingsUntilTheClipEndsAtItsPitch) {
    source.clip = "HalfSecond";
    source.volume = 0.5f;
    source.pitch = 2;  // twice as fast: 0.25 s
    scene.RunFrame(0.1f);  // game time 0
    source.Play();
    ASSERT_EQ(silent.Played().size(), 1u);
    const PlayedSound& played = silent.Played()[0];
    EXPECT_EQ(played.clip, "HalfSecond");
    EXPECT_FLOAT_EQ(played.volume, 0.5f);
    EXPECT_FLOAT_EQ(played.pitch, 2);
    EXPECT_FALSE(played.loop);
    EXPECT_TRUE(source.IsPlaying());
    // The checks at 0.2 s and 0.3 s lie on either side of the end at 0.25 s, so rounding in the
    // summed frame times can't tip them.
    RunFrames(scene, 2, 0.1f);  // 0.2 s
    EXPECT_TRUE(source.IsPlaying());
    scene.RunFrame(0.1f);  // 0.3 s
    EXPECT_FALSE(source.IsPlaying());
    // The flag marks a sound that was cut off; one that runs out by itself leaves it unset.
    EXPECT_FALSE(silent.Played()[0].stopped);
}

TEST_F(AudioSources, PlayingAgainRestartsAndALoopPlaysUntilStopped) {
    source.clip = "HalfSecond";
    source.loop = true;
    source.Play();
    RunFrames(scene, 30, 0.1f);
    EXPECT_TRUE(source.IsPlaying());
    source.Play();
    ASSERT_EQ(silent.Played().size(), 2u);
    EXPECT_TRUE(silent.Played()[0].stopped) << "the first sound is cut off by the second Play";
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(silent.Played()[1].stopped);
}

TEST_F(AudioSources, OutOfRangeSettingsAreClampedWhenPlayed) {
    struct Case {
        float volume, pitch, playedVolume, playedPitch;
    };
    // Volume is held to 0..1 and pitch to 0.1..4, so a zero or negative pitch still plays forward,
    // slowly. NaN compares false with both bounds and would slip through a plain clamp; it has to
    // come out as volume 0 and pitch 1.
    const Case cases[] = {{2, 10, 1, 4}, {-1, 0, 0, 0.1f}, {0.3f, -2, 0.3f, 0.1f}, {NAN, NAN, 0, 1}};
    for (const Case& c : cases) {
        source.clip = "HalfSecond";
        source.volume = c.volume;
        source.pitch = c.pitch;
        source.Play();
        EXPECT_FLOAT_EQ(silent.Played().back().volume, c.playedVolume) << c.volume;
        EXPECT_FLOAT_EQ(silent.Played().back().pitch, c.playedPitch) << c.pitch;
    }
}

TEST_F(AudioSources, HidingOrRemovingTheObjectStopsItsSound) {
    source.clip = "HalfSecond";
    source.loop = true;
    source.Play();
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(silent.Played()[0].stopped);

    object.SetActive(true);
    source.Play();
    Destroy(object);
    // The frame lets the removal take effect before the record is read.
    scene.RunFrame(kFrame);
    EXPECT_TRUE(silent.Played()[1].stopped);
}

TEST_F(AudioSources, AnUnknownClipPlaysNothingAndIsLoggedOnce) {
    LogCapture log;
    source.clip = "NoSuchSound";
    source.Play();
    source.Play();
    EXPECT_TRUE(silent.Played().empty());
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(log.CountContaining("NoSuchSound"), 1);
}

TEST_F(AudioSources, ListenerVolumeIsClampedAndCarriedToEachSoundAndToANewOutput) {
    source.clip = "HalfSecond";
    AudioListener::SetVolume(0);
    source.Play();
    EXPECT_FLOAT_EQ(silent.Played().back().listenerVolume, 0);
    AudioListener::SetVolume(7);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1);
    AudioListener::SetVolume(0.25f);

    // The volume of 0.25 was set before this output existed, so the new sound can only carry it if
    // the system hands it over.
    SilentAudioOutput& next = AudioSystem::UseSilentOutput();
    EXPECT_FALSE(source.IsPlaying()) << "a voice of the replaced output has ended";
    source.Play();
    EXPECT_FLOAT_EQ(next.Played().back().listenerVolume, 0.25f);
    AudioListener::SetVolume(1);
}

}  // namespace

// A headless run of days plays sounds without end: the record keeps the newest, and a voice whose
// record was dropped still plays and stops.
TEST_F(AudioSources, TheRecordStaysBoundedOverAnEndlessRunAndOldVoicesStillStop) {
    source.clip = "HalfSecond";
    source.loop = true;
    source.Play();
    AudioSource& clicks = CreateObject("clicks").AddComponent<AudioSource>();
    clicks.clip = "HalfSecond";
    const std::size_t plays = 5 * SilentAudioOutput::kRecordKept;
    for (std::size_t i = 0; i < plays; ++i) {
        // The volume serves as a tag, cycling through 0 to 0.99, by which the newest record is
        // recognised after the loop.
        clicks.volume = static_cast<float>(i % 100) / 100;
        clicks.Play();
        // The record may grow to twice the kept count before old entries go, so its size is
        // checked as a range.
        ASSERT_LE(silent.Played().size(), 2 * SilentAudioOutput::kRecordKept) << "after " << i + 1 << " sounds";
    }
    ASSERT_GE(silent.Played().size(), SilentAudioOutput::kRecordKept);
    EXPECT_FLOAT_EQ(silent.Played().back().volume, static_cast<float>((plays - 1) % 100) / 100) << "the newest last";
    // The loop was the first sound of more than five times the kept count, so its record is gone
    // by now; playing and stopping must not depend on it.
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    clicks.Play();
    const auto& played = silent.Played();
    // No frame has run, so the previous click was still sounding when the last Play cut it off.
    // Its mark must land on the right entry even though dropped records have shifted the
    // positions.
    EXPECT_TRUE(played[played.size() - 2].stopped) << "the click cut off by the new one is marked";
    EXPECT_FALSE(played.back().stopped);
}
