#pragma once
// SDL's video and event subsystems and SDL_ttf, kept initialised while an SdlVideo lives. Both are
// counted by SDL, so nested users (the window, a screenshot taken inside it) are fine.

#include <string>

namespace Engine {

class SdlVideo {
public:
    /// withDisplay: also the video subsystem (a window); without it only SDL_ttf and the software
    /// renderer are available, which need no display at all. SDL's offscreen and dummy drivers,
    /// which it falls back to when no display opens, count as no display unless SDL_VIDEODRIVER
    /// names them.
    explicit SdlVideo(bool withDisplay);
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool Ok() const { return error_.empty(); }
    /// Why it failed: "no display (x11: ...)".
    const std::string& Error() const { return error_; }

private:
    bool video_ = false;
    bool ttf_ = false;
    std::string error_;
};

}  // namespace Engine
