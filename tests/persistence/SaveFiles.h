#pragma once
// Small helpers for tests that handle save bytes and files.

#include <cstdint>
#include <string>
#include <vector>

namespace Tarnbolt::Testing {

std::vector<std::uint8_t> ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

/// A fresh empty folder under the build folder, named after the running test.
std::string TestFolder();

/// A save the original runtime's BinaryFormatter wrote for SampleSave(), kept with the tests.
std::vector<std::uint8_t> MonoSampleBytes();

}  // namespace Tarnbolt::Testing
