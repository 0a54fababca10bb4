// The sound table: one source per entry with the entry's settings, the first entry of a name wins,
// a repeated name starts over, an unknown name plays nothing.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "presentation/AudioManager.h"

#include <gtest/gtest.h>

namespace {

using Tarnbolt::AudioManager;
using Tarnbolt::Sound;

// Gives an AudioManager three sounds and checks the sources it makes and the clips that reach a
// silent output. Entry fills in a Sound for the table, and the fixture puts the table in place
// while the scene is still under construction. The tests then call Play and read the output's
// record of what was started.
Sound Entry(std::string name, std::string clip, float volume = 1, float pitch = 1, bool loop = false) {
    Sound sound;
    sound.name = std::move(name);
    sound.clip = std::move(clip);
    sound.volume = volume;
    sound.pitch = pitch;
    sound.loop = loop;
    return sound;
}

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() : output(Engine::AudioSystem::UseSilentOutput()) {
        // The table is assigned after AddComponent but still inside this scope, and the tests find
        // the sources ready once the constructor is done.
        Engine::Scene::Construction construction(scene);
        manager = &scene.CreateObject("AudioManager", nullptr).AddComponent<AudioManager>();
        // The two Click entries have different clips and settings, which shows which one was
        // played.
        manager->sounds = {Entry("Click", "Click", 0.5f, 1.5f), Entry("Click", "ClickFail"),
                           Entry("UpClick", "UpClick", 1, 1, true)};
    }

    Engine::Scene scene;
    Engine::SilentAudioOutput& output;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, EveryEntryGetsItsOwnSourceWithItsSettings) {
    EXPECT_EQ(AudioManager::Instance.Get(), manager);
    // The repeated name gets a source as well: 1 + 3 = 4.
    ASSERT_EQ(manager->Owner().ComponentCount(), 4);  // the manager and three sources
    for (const Sound& sound : manager->sounds) {
        ASSERT_TRUE(sound.source);
        EXPECT_EQ(sound.source->clip, sound.clip);
        EXPECT_EQ(sound.source->volume, sound.volume);
        EXPECT_EQ(sound.source->pitch, sound.pitch);
        EXPECT_EQ(sound.source->loop, sound.loop);
    }
}

TEST_F(AudioManagerTest, TheFirstEntryOfANameIsPlayedAndStartsOverWhenPlayedAgain) {
    manager->Play("Click");
    manager->Play("Click");
    manager->Play("UpClick");
    EXPECT_EQ(output.PlayedClips(), (std::vector<std::string>{"Click", "Click", "UpClick"}));
    // The second Play of the name stopped the first before starting over.
    EXPECT_TRUE(output.Played()[0].stopped);
    EXPECT_EQ(output.Played()[1].volume, 0.5f);
    EXPECT_EQ(output.Played()[1].pitch, 1.5f);
    EXPECT_TRUE(output.Played()[2].loop);
}

// Case and a trailing space both count, and a name missing from the table is ignored without an
// error.
TEST_F(AudioManagerTest, NamesAreMatchedExactly) {
    manager->Play("click");
    manager->Play("Click ");
    manager->Play("MoneyReward");
    EXPECT_TRUE(output.Played().empty());
}

}  // namespace
