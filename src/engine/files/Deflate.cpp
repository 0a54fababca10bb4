#include "platform/Deflate.h"

#include <zlib.h>

#include <limits>
#include <stdexcept>

namespace Engine::Deflate {
namespace {

// Negative window bits: a raw stream.
constexpr int RawWindowBits = -15;
constexpr int MemoryLevel = 8;

}  // namespace

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > std::numeric_limits<uInt>::max()) throw std::length_error("Deflate: too many bytes");
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, RawWindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::bad_alloc();
    }
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());  // zlib does not write through next_in
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // deflateBound's room is always enough for one Z_FINISH.
    if (result != Z_STREAM_END) throw std::runtime_error("Deflate: the stream did not end");
    return out;
}

std::size_t LongestFor(std::size_t size) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, RawWindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::bad_alloc();
    }
    const std::size_t longest = deflateBound(&stream, static_cast<uLong>(size));
    deflateEnd(&stream);
    return longest;
}

std::optional<std::vector<std::uint8_t>> Expand(std::span<const std::uint8_t> stream, std::size_t size) {
    if (stream.size() > std::numeric_limits<uInt>::max() || size > std::numeric_limits<uInt>::max()) {
        return std::nullopt;
    }
    z_stream inflater{};
    if (inflateInit2(&inflater, RawWindowBits) != Z_OK) throw std::bad_alloc();
    std::vector<std::uint8_t> out(size);
    // One spare byte of room: a stream that fills it holds more than `size` bytes.
    std::uint8_t spare = 0;
    inflater.next_in = const_cast<Bytef*>(stream.data());  // zlib does not write through next_in
    inflater.avail_in = static_cast<uInt>(stream.size());
    inflater.next_out = out.empty() ? &spare : out.data();
    inflater.avail_out = out.empty() ? 1 : static_cast<uInt>(out.size());
    int result = inflate(&inflater, Z_FINISH);
    if (result == Z_BUF_ERROR && inflater.avail_out == 0 && inflater.avail_in > 0 && !out.empty()) {
        inflater.next_out = &spare;
        inflater.avail_out = 1;
        result = inflate(&inflater, Z_FINISH);
    }
    const bool whole = result == Z_STREAM_END && inflater.total_out == size && inflater.avail_in == 0;
    inflateEnd(&inflater);
    if (!whole) return std::nullopt;
    return out;
}

}  // namespace Engine::Deflate
