/*
 * Joins offset and problem into the what() text before the problem is moved into its field.
 */
#include "persistence/SaveFormatError.h"

#include <utility>

namespace Tarnbolt {

SaveFormatError::SaveFormatError(std::size_t offset_, std::string problem_)
    : std::runtime_error("byte " + std::to_string(offset_) + ": " + problem_),
      offset(offset_),
      problem(std::move(problem_)) {}

}  // namespace Tarnbolt
