// The synthesized effects: each of the game's five sounds exists, is short, audible and clean.
#include "engine/audio/ClipSynthesis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

TEST(SynthesizedClips, EachGameSoundIsShortAudibleWithinRangeAndStartsWithoutAClick) {
    for (const char* name : {"Click", "ClickFail", "UpClick", "ShootClick", "MoneyReward"}) {
        SCOPED_TRACE(name);
        auto clip = SynthesizeClip(name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, name);
        EXPECT_GE(clip->Seconds(), 0.03);
        EXPECT_LE(clip->Seconds(), 1.0);
        // Peak and energy catch different failures: the peak is set by a single sample, while the
        // root mean square needs loudness through the whole clip. One spike of 0.5 among 1000 zero
        // samples passes the peak check but has a root mean square near 0.016, under the 0.02
        // asked for.
        float peak = 0;
        double energy = 0;
        for (float s : clip->samples) {
            peak = std::max(peak, std::fabs(s));
            energy += static_cast<double>(s) * s;
        }
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(peak, 0.2f) << "loud enough to hear";
        EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->samples.size())), 0.02);
        // A first or last sample far from zero is a jump from or to silence, which is heard as a
        // click.
        EXPECT_LT(std::fabs(clip->samples.front()), 0.05f);
        EXPECT_LT(std::fabs(clip->samples.back()), 0.05f);
    }
}

TEST(SynthesizedClips, SoundsDifferFromEachOtherAndRepeatExactly) {
    const auto& names = SynthesizedClipNames();
    ASSERT_EQ(names.size(), 5u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Two separate calls must agree sample for sample, so noise drawn from a changing seed
        // would fail here.
        EXPECT_EQ(SynthesizeClip(names[i])->samples, SynthesizeClip(names[i])->samples) << names[i];
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_NE(SynthesizeClip(names[i])->samples, SynthesizeClip(names[j])->samples) << names[i] << names[j];
        }
    }
}

TEST(SynthesizedClips, OtherNamesAreNotMadeAndNamesAreCaseSensitive) {
    EXPECT_FALSE(SynthesizeClip(""));
    EXPECT_FALSE(SynthesizeClip("click"));
    EXPECT_FALSE(SynthesizeClip("Explosion"));
}

}  // namespace
