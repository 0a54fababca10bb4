/*
 * Doubles the buffer when room runs out, so repeated appends stay cheap.
 */
#include "persistence/ByteWriter.h"

#include <algorithm>

namespace Tarnbolt::Nrbf {

void ByteWriter::Grow(std::size_t count) {
    bytes.resize(std::max({2 * bytes.size(), used + count, std::size_t{256}}));
}

}  // namespace Tarnbolt::Nrbf
