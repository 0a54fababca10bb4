#pragma once
// The game's sound effects, made from tones and noise instead of sound files.

#include "engine/audio/AudioClip.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Engine {

/// The clip of one of the names the engine knows ("Click", "ClickFail", "UpClick", "ShootClick",
/// "MoneyReward"), synthesized at 44100 Hz; nothing for any other name. The same name always gives
/// the same samples.
std::optional<AudioClip> SynthesizeClip(std::string_view name);

/// The names SynthesizeClip knows.
const std::vector<std::string_view>& SynthesizedClipNames();

}  // namespace Engine
