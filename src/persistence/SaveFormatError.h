#pragma once
// Why a stream was refused, and where: the byte offset in the file of the record or value at fault.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace Tarnbolt {

class SaveFormatError : public std::runtime_error {
public:
    SaveFormatError(std::size_t offset, std::string problem);

    std::size_t Offset() const { return offset; }
    /// The problem alone, without the offset.
    const std::string& Problem() const { return problem; }

private:
    std::size_t offset;
    std::string problem;
};

}  // namespace Tarnbolt
