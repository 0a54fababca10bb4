#include "platform/Deflate.h"

#include <zlib.h>

#include <limits>
#include <stdexcept>

namespace Engine::Deflate {
namespace {

// Negative window bits: a raw stream.
constexpr int RawWindowBits = -15;
constexpr int MemoryLevel = 8;

struct Deflater {
    z_stream stream{};
    Deflater() {
        // Only memory can fail with these settings.
        if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, RawWindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) !=
            Z_OK) {
            throw std::bad_alloc();
        }
    }
    ~Deflater() { deflateEnd(&stream); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
};

}  // namespace

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > std::numeric_limits<uInt>::max()) throw std::length_error("Deflate: too many bytes");
    Deflater deflater;
    z_stream& stream = deflater.stream;
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());  // zlib does not write through next_in
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // deflateBound's room is always enough for one Z_FINISH.
    if (result != Z_STREAM_END) throw std::runtime_error("Deflate: the stream did not end");
    return out;
}

std::size_t LongestFor(std::size_t size) {
    Deflater deflater;
    return deflateBound(&deflater.stream, static_cast<uLong>(size));
}

std::optional<std::vector<std::uint8_t>> Expand(std::span<const std::uint8_t> stream, std::size_t size) {
    if (stream.size() > std::numeric_limits<uInt>::max() || size > std::numeric_limits<uInt>::max()) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out(size);
    z_stream inflater{};
    if (inflateInit2(&inflater, RawWindowBits) != Z_OK) throw std::bad_alloc();
    // With all of its input and exactly `size` bytes of room, a whole stream of `size` bytes ends in one
    // call; a longer one stops when the room is full.
    std::uint8_t none = 0;  // zlib takes no null output, even for no room
    inflater.next_in = const_cast<Bytef*>(stream.data());  // zlib does not write through next_in
    inflater.avail_in = static_cast<uInt>(stream.size());
    inflater.next_out = out.empty() ? &none : out.data();
    inflater.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&inflater, Z_FINISH);
    const bool whole = result == Z_STREAM_END && inflater.total_out == size && inflater.avail_in == 0;
    inflateEnd(&inflater);
    if (!whole) return std::nullopt;
    return out;
}

}  // namespace Engine::Deflate
