#pragma once
// The sound of the run: the clip library, the current output and the listener volume. Sources reach
// it through platform/Audio.h; the window replaces the output when it opens the sound device.

#include "engine/audio/AudioOutput.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SilentAudioOutput.h"

#include <memory>

namespace Engine::AudioSystem {

ClipLibrary& Clips();

/// The output sounds go to. Until one is set, a silent output.
AudioOutput& Output();
/// Replaces the output. Voices of the previous output end (sources report them as not playing);
/// the listener volume carries over.
void SetOutput(std::unique_ptr<AudioOutput> output);
/// Puts a fresh silent output in place and returns it, for reading what was played.
SilentAudioOutput& UseSilentOutput();
/// Counts the outputs set so far, so a source can tell that its voice belongs to an earlier one.
int OutputGeneration();

float ListenerVolume();
void SetListenerVolume(float volume);

}  // namespace Engine::AudioSystem
