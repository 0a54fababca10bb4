/*
 * Points file descriptor 2 at a temporary file for the object's lifetime, which also catches C
 * libraries that bypass std::cerr. The destructor puts the descriptor back, then reads the file
 * and logs it line by line. A null captured_ means that nothing was redirected and nothing needs
 * undoing.
 */
#include "engine/core/LibraryMessages.h"

#include "engine/core/LogSinks.h"
#include "platform/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>

namespace Engine {

LibraryMessages::LibraryMessages(std::string source) : source_(std::move(source)) {
    // Text buffered earlier belongs to the old destination.
    std::fflush(stderr);
    captured_ = std::tmpfile();
    if (!captured_) return;
    savedStderr_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (savedStderr_ < 0 || ::dup2(::fileno(captured_), STDERR_FILENO) < 0) {
        if (savedStderr_ >= 0) ::close(savedStderr_);
        savedStderr_ = -1;
        std::fclose(captured_);
        captured_ = nullptr;
        return;
    }
    // The log's lines go where stderr went; inside another scope that is the terminal it kept.
    previousTerminal_ = LogSinks::SetTerminalFd(savedStderr_);
    // Nested: if the outer scope kept the terminal as 5 and this one saved 7, the log goes back to
    // 5, since 7 leads to the outer file.
    if (previousTerminal_ != STDERR_FILENO) LogSinks::SetTerminalFd(previousTerminal_);
}

LibraryMessages::~LibraryMessages() {
    if (!captured_) return;
    // Pushes buffered text into the file before stderr is switched back.
    std::fflush(stderr);
    ::dup2(savedStderr_, STDERR_FILENO);
    LogSinks::SetTerminalFd(previousTerminal_);
    ::close(savedStderr_);

    std::rewind(captured_);
    std::string line;
    std::array<char, 512> buffer{};
    const auto logLine = [&] {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) Log::Info("Library message (" + source_ + "): " + line);
        line.clear();
    };
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), captured_)) > 0) {
        for (std::size_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                logLine();
            } else {
                line.push_back(buffer[i]);
            }
        }
    }
    // The last line may lack a newline.
    logLine();
    std::fclose(captured_);
}

}  // namespace Engine
