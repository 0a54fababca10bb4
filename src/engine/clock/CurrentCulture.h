#pragma once
// The current culture as the engine's text functions use it: the ICU locale with the Gregorian
// calendar and Latin digits forced, the date writer and reader, and the number symbols.

#include <unicode/smpdtfmt.h>

#include <memory>
#include <mutex>
#include <string>

namespace Engine::Culture::detail {

struct NumberSymbols {
    std::string decimalSeparator;
    std::string minusSign;
    std::string plusSign;
    std::string infinity;
    std::string notANumber;
};

struct CultureData {
    std::string name;
    NumberSymbols symbols;
    // The date and time pattern as the culture writes it, and the same pattern with every kind of
    // space turned into a plain space and direction marks removed, for reading.
    std::unique_ptr<icu::SimpleDateFormat> writer;
    std::unique_ptr<icu::SimpleDateFormat> reader;
};

/// The current culture, held locked (ICU formatters may not be used from two threads at once).
class LockedCulture {
public:
    LockedCulture();
    const CultureData& operator*() const { return *data_; }
    const CultureData* operator->() const { return data_; }

private:
    std::unique_lock<std::mutex> lock_;
    const CultureData* data_;
};

/// The current culture's number symbols (a copy; no lock held afterwards).
NumberSymbols CurrentSymbols();

/// Turns every space separator into a plain space and drops direction marks.
icu::UnicodeString NormaliseForReading(const icu::UnicodeString& text);

}  // namespace Engine::Culture::detail
