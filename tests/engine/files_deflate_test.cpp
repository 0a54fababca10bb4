/*
 * Compresses byte strings of very different kinds and expands them again, checking that they come
 * back whole and that each stream keeps within the bound given for its input's length. Expand is
 * told the exact size to expect and returns nullopt when the stream does not yield exactly that,
 * which the other tests try with wrong sizes, damaged streams and a huge run of zeros.
 */
#include "platform/Deflate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& text) { return {text.begin(), text.end()}; }

// The fixed seed gives the same bytes on each run; random bytes hardly compress, so they press on
// the length bound.
Bytes Noise(std::size_t count) {
    std::mt19937 random(5);
    Bytes bytes(count);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

TEST(Deflate, BytesComeBackWholeAndNoStreamIsLongerThanItsBound) {
    const Bytes repetitive = Text(std::string(100000, 'x') + "tail");
    for (const Bytes& bytes : {Bytes{}, Text("one hangar"), repetitive, Noise(300000)}) {
        const Bytes stream = Engine::Deflate::Compress(bytes);
        EXPECT_LE(stream.size(), Engine::Deflate::LongestFor(bytes.size()));
        EXPECT_EQ(Engine::Deflate::Expand(stream, bytes.size()), bytes);
    }
    EXPECT_LT(Engine::Deflate::Compress(repetitive).size(), 1000u);
}

// A stream is taken only as exactly what its caller expects: anything else, however it came about, is
// refused without making more bytes than were asked for.
TEST(Deflate, AStreamOfAnotherSizeCutBrokenOrRunOnIsRefused) {
    const Bytes bytes = Text(std::string(5000, 'a') + "the rest of a save");
    const Bytes stream = Engine::Deflate::Compress(bytes);
    Bytes cut(stream.begin(), stream.end() - 3);
    Bytes runOn = stream;
    runOn.push_back(0);
    Bytes broken = stream;
    // Flips the bits at the very start, where a deflate stream keeps its first block's final flag
    // and type.
    broken[0] ^= 0xFF;
    struct Case {
        std::string what;
        Bytes stream;
        std::size_t size;
    };
    const std::vector<Case> cases{
        {"one byte more than expected", stream, bytes.size() - 1},
        {"one byte fewer than expected", stream, bytes.size() + 1},
        {"nothing expected", stream, 0},
        {"cut short", cut, bytes.size()},
        {"a byte after its end", runOn, bytes.size()},
        {"a changed block header", broken, bytes.size()},
        {"no stream at all", Bytes{}, bytes.size()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::Deflate::Expand(c.stream, c.size), std::nullopt) << c.what;
    }
}

// 40 MiB of zeros shrink to under 100000 bytes, yet the caller expects 1 MiB, so Expand has to
// give up on a small stream that would grow to 40 times that size.
TEST(Deflate, AStreamThatInflatesFarPastItsExpectedSizeIsRefused) {
    const Bytes stream = Engine::Deflate::Compress(Bytes(40u << 20, 0));
    ASSERT_LT(stream.size(), 100000u);
    EXPECT_EQ(Engine::Deflate::Expand(stream, 1u << 20), std::nullopt);
}

}  // namespace
