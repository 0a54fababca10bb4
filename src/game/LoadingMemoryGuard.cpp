#include "game/LoadingMemoryGuard.h"

#include "platform/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace Tarnbolt {
namespace {

// One message for the whole process: only one game loads at a time.
std::string& Message() {
    static std::string message;
    return message;
}

void OutOfMemory() { LoadingMemoryGuard::Exit(); }

}  // namespace

LoadingMemoryGuard::LoadingMemoryGuard(const std::string& savePath) : savePath_(savePath) {
    // Until its records are read, what the file holds is its size.
    std::error_code error;
    const std::uintmax_t bytes = savePath.empty() ? 0 : std::filesystem::file_size(savePath, error);
    Prepare(error || bytes == 0 ? "" : " (a file of " + std::to_string(bytes) + " bytes)");
    previous_ = std::set_new_handler(OutOfMemory);
}

LoadingMemoryGuard::~LoadingMemoryGuard() { std::set_new_handler(previous_); }

void LoadingMemoryGuard::SetHolds(std::size_t hangars, std::size_t tanks) {
    Prepare(" (it holds " + std::to_string(hangars) + " hangars and " + std::to_string(tanks) + " tanks)");
}

void LoadingMemoryGuard::Prepare(const std::string& holds) {
    Message() = "there is not enough memory to load the save file " + savePath_ + holds +
                "; the file is left as it is. Close other programs and start the game again.";
}

void LoadingMemoryGuard::Exit() {
    // A failing allocation from here on throws instead of coming back here.
    std::set_new_handler(nullptr);
    try {
        Engine::Log::Warning("The game cannot start: " + Message());
    } catch (...) {
        // The log needs memory; the message below does not.
    }
    std::fputs("tarnbolt: the game cannot start: ", stderr);
    std::fputs(Message().c_str(), stderr);
    std::fputs("\n", stderr);
    std::fflush(nullptr);
    std::_Exit(1);
}

}  // namespace Tarnbolt
