#pragma once
// The sound values of a save's numbers: what the game itself can make of them while playing. A value
// outside is repaired to the nearest sound one when the save is read (SaveSalvage.h). The defaults
// know no content and only keep numbers finite, counts from overflowing and tiers within the
// default suffix table; the game gives the limits its content sets (ContentValueLimits.h).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace Tarnbolt {

/// A closed range of floats and the value that stands in for one that is not a number.
struct FloatRange {
    float lowest = 0;
    float highest = std::numeric_limits<float>::max();
    float fallback = 0;
};

struct SaveValueLimits {
    /// The largest count a save may hold: the game adds two counts (experience and destroyed targets)
    /// and adds 1 to others, which must stay within Int32.
    static constexpr std::int32_t LargestCount = std::numeric_limits<std::int32_t>::max() / 2;
    /// How far past the content's values a value may lie and still be kept: a save made by a build
    /// whose catalogue or steps differed by up to this factor is not repaired.
    static constexpr float Margin = 10;

    /// The last money tier; every tier lies in 0 … this. The default suffix table has 681 tiers.
    std::int32_t LastMoneyTier = 680;
    /// Experience thresholds per hangar level; a level lies in 0 … their number. Empty: levels are
    /// only bounded by LargestCount.
    std::vector<std::int32_t> XpLevelHangar;
    /// Hangar k is created with the build time FirstBuildTime + BuildTimePerHangar × k; a build time
    /// lies in 0 … Margin times that. A negative BuildTimePerHangar: build times are only finite.
    float FirstBuildTime = 5;
    float BuildTimePerHangar = -1;

    FloatRange ForceShooting;
    FloatRange ReloadGun;
    FloatRange MaxValueReloadGun;
    FloatRange GunSpread;
    FloatRange TankPriceConst;
    /// A target type's health (only shown; spawned targets take the catalogue's).
    FloatRange Health;

    /// The build time hangar k (its place in the row) was created with; FirstBuildTime when the
    /// limits do not know the step.
    float CreatedBuildTime(std::size_t k) const {
        if (BuildTimePerHangar < 0) return FirstBuildTime;
        return FirstBuildTime + BuildTimePerHangar * static_cast<float>(k);
    }
    /// The build times sound for hangar k.
    FloatRange BuildTime(std::size_t k) const {
        if (BuildTimePerHangar < 0) return {0, std::numeric_limits<float>::max(), FirstBuildTime};
        return {0, CreatedBuildTime(k) * Margin, CreatedBuildTime(k)};
    }
};

}  // namespace Tarnbolt
