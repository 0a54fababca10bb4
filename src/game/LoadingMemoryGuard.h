#pragma once
// Running out of memory while the game loads. The loading steps and the frames between them would
// go on from half-built records and hangars and crash later, and a save written then would replace
// the player's file with the little that was built. Instead the program ends at once, with one
// message naming the save file and what it holds, the file left as it is, and exit status 1. A
// save of many hangars that does not fit the device's memory therefore never loses the save.

#include <cstddef>
#include <new>
#include <string>

namespace Tarnbolt {

class LoadingMemoryGuard {
public:
    /// From now until the guard goes, an allocation that fails (std::new_handler) ends the program
    /// with the message. savePath: the save file being loaded.
    explicit LoadingMemoryGuard(const std::string& savePath);
    /// Puts back the handler there was before.
    ~LoadingMemoryGuard();
    LoadingMemoryGuard(const LoadingMemoryGuard&) = delete;
    LoadingMemoryGuard& operator=(const LoadingMemoryGuard&) = delete;

    /// The message names what the loaded records hold from now on.
    void SetHolds(std::size_t hangars, std::size_t tanks);

    /// Ends the program with the message (a std::bad_alloc caught by a loading step comes here too).
    /// Prepared ahead, so that it costs no memory when there is none.
    [[noreturn]] static void Exit();

private:
    void Prepare(const std::string& holds);

    std::string savePath_;
    std::new_handler previous_ = nullptr;
};

}  // namespace Tarnbolt
