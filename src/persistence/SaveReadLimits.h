#pragma once
// Caps that keep reading an untrusted save cheap: a file past any of them is refused before the
// reader spends memory or time on it.

#include <cstddef>

namespace Tarnbolt {

struct SaveReadLimits {
    /// A save of 10,000 hangars takes about 4 MB.
    std::size_t maxFileBytes = 32u << 20;
    /// Records of every kind, nulls and references included; about 22 per hangar, so a save of
    /// 100,000 hangars (32 MB) fits.
    std::size_t maxRecords = 4'000'000;
    /// UTF-8 bytes of one text.
    std::size_t maxStringBytes = 64u << 10;
    /// Declared elements of one array. Nothing is allocated for the declared length: null runs
    /// are kept as runs, and only the elements present in the file take memory.
    std::size_t maxArrayLength = 1u << 20;
    /// Null elements inside the sizes of all lists together, which the reader hands over one by
    /// one (the padding past a list's size costs nothing).
    std::size_t maxListNulls = 1u << 20;
    /// Records written inside the member values of other records.
    std::size_t maxDepth = 16;
};

}  // namespace Tarnbolt
