#pragma once
// The time since the date stamped into the Data record at the last save, in whole seconds and as
// text. The date is local wall-clock text in the device's current culture.

#include <string>

namespace Extensoins {

class TimeSub {
public:
    /// Whole seconds from the stored date to now; negative when the clock was set back.
    /// A stored date the current culture cannot read (the device's language or region changed
    /// since the save, or no date at all) counts as 0 seconds, with one warning in the log per
    /// such text.
    static float GetRemainTime();
    /// The same time as "1d 2h 5s": each part with its unit only when it is not 0, so exactly two
    /// hours read "2h " and no time at all reads "".
    static std::string GetEarnedTime();
};

}  // namespace Extensoins
