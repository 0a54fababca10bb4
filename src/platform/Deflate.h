#pragma once
// Deflate (RFC 1951): bytes made smaller for keeping or sending, and made whole again. The stream is
// raw, without zlib's or gzip's header and check: a caller that keeps the stream keeps its own.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine::Deflate {

/// The bytes, deflated at the strongest level.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes);
/// The most bytes Compress gives for `size` bytes (a stream of bytes that do not compress is longer
/// than they are).
std::size_t LongestFor(std::size_t size);
/// The bytes the stream inflates to, when it is one whole stream of exactly `size` bytes and nothing
/// after it; empty otherwise (a broken or cut stream, one longer or shorter than `size`). Never makes
/// more than `size` bytes, whatever the stream.
std::optional<std::vector<std::uint8_t>> Expand(std::span<const std::uint8_t> stream, std::size_t size);

}  // namespace Engine::Deflate
