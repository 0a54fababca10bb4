#pragma once
// Runs the peer (SavePeer.exe under mono) and collects what it printed.

#include <string>
#include <vector>

namespace Tarnbolt::Testing {

struct PeerRun {
    int exitCode = -1;
    std::string output;
    std::string errors;
};

/// Empty when the peer can run; otherwise why not (for GTEST_SKIP).
std::string PeerMissing();

PeerRun RunPeer(const std::vector<std::string>& arguments);

}  // namespace Tarnbolt::Testing
