#pragma once
// Keeps what libraries print to stderr off the terminal while it lives, and puts each of their lines
// in the log as an information line, "Library message (<source>): <line>", where the source says
// what was being done ("opening the display"). SDL, the X and Wayland client
// libraries, Mesa and ALSA print such lines while a window or a sound device opens ("error:
// XDG_RUNTIME_DIR is invalid or not set in the environment.", "ALSA lib pcm.c: Unknown PCM
// default"), whether or not they then succeed; what they meant is in the error SDL reports, which
// the caller logs. The log's own lines still reach the terminal meanwhile (LogSinks::SetTerminalFd).
//
// Scopes nest. Whatever else writes to stderr inside one lands in the log too, a sanitizer's report
// included: keep the scope to the library calls. Without a temporary file nothing is redirected.

#include <cstdio>
#include <string>

namespace Engine {

class LibraryMessages {
public:
    explicit LibraryMessages(std::string source);
    ~LibraryMessages();
    LibraryMessages(const LibraryMessages&) = delete;
    LibraryMessages& operator=(const LibraryMessages&) = delete;

private:
    std::string source_;
    std::FILE* captured_ = nullptr;
    int savedStderr_ = -1;
    int previousTerminal_ = -1;
};

}  // namespace Engine
