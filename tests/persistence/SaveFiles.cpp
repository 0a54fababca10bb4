/*
 * Reads and writes whole files as bytes for the tests, and gives a test a folder of its own. A
 * file that cannot be opened or written ends in a std::runtime_error. The folder's path comes from
 * the running test's suite and name, and each call empties it, so a second call in one test drops
 * what the first one held.
 */
#include "SaveFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace Tarnbolt::Testing {

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Must be called while a test runs, because current_test_info() is null otherwise.
std::string TestFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path folder = std::filesystem::path(TARNBOLT_BINARY_DIR) / "test-files" /
                                   (std::string(info->test_suite_name()) + "." + info->name());
    std::string name = folder.string();
    for (char& c : name) {
        if (c == '<' || c == '>' || c == ' ') c = '_';
    }
    std::filesystem::remove_all(name);
    std::filesystem::create_directories(name);
    return name;
}

std::vector<std::uint8_t> MonoSampleBytes() {
    return ReadBytes(std::string(TARNBOLT_SOURCE_DIR) + "/tests/persistence/data/mono-sample.bin");
}

}  // namespace Tarnbolt::Testing
