// Feeds arbitrary bytes to the save reader. Refusing them with a SaveFormatError is fine; anything
// else it does must be safe (the sanitizers watch), and whatever it accepts must survive being
// written and read again unchanged.

#include "persistence/SaveFormatError.h"
#include "persistence/SaveReader.h"
#include "persistence/SaveWriter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Tarnbolt::DecodedSave save;
    try {
        save = Tarnbolt::ReadSave({data, size});
    } catch (const Tarnbolt::SaveFormatError&) {
        return 0;
    }
    // Our own stream of what was read must read back (an exception here is a finding) and
    // write again to the very same bytes.
    const std::vector<std::uint8_t> once = Tarnbolt::WriteSave(save.payload);
    const std::vector<std::uint8_t> again = Tarnbolt::WriteSave(Tarnbolt::ReadSave(once).payload);
    if (once != again) __builtin_trap();
    return 0;
}
