#pragma once
// The clips of the run, made by name the first time they are asked for and kept until the end, so a
// playing voice can hold on to its clip.

#include "engine/audio/AudioClip.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ClipLibrary {
public:
    /// The clip of this name: one added with Add, else a synthesized one. Nothing for a name that
    /// cannot be made; a warning is logged the first time each such name is asked for.
    const AudioClip* Find(std::string_view name);
    /// Adds or replaces a clip (tests; sounds made by other means).
    void Add(AudioClip clip);

private:
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
    std::set<std::string, std::less<>> unknown_;
    std::vector<std::unique_ptr<AudioClip>> retired_;
};

}  // namespace Engine
