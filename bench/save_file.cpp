// Writes and reads saves of 10, 1,000 and 10,000 hangars (each with a bought tank that is also in
// the tank list, and two target types), with our writer and reader and with Mono's
// BinaryFormatter on the same payload, and prints time and size of both.
//
// The Mono side is the interop peer (tests/interop/peer), compiled here with mcs and run as a
// child process; it times itself with the same repeat count and prints one line per size.
// Without mono and mcs only our figures are printed.

#include "persistence/SampleSave.h"
#include "persistence/SaveReader.h"
#include "persistence/SaveWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Tarnbolt;

struct Figures {
    std::size_t bytes = 0;
    double writeMicroseconds = 0;
    double readMicroseconds = 0;
};

template <class F>
double MedianMicroseconds(int repeats, F&& work) {
    std::vector<double> times;
    for (int r = 0; r < repeats; ++r) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

Figures Ours(int hangars, int repeats) {
    // The same payload as Bench.Payload in the peer.
    const SavePayload payload = Testing::LargeSave(hangars);
    Figures figures;
    std::vector<std::uint8_t> bytes = WriteSave(payload);
    figures.bytes = bytes.size();
    figures.writeMicroseconds = MedianMicroseconds(repeats, [&] { bytes = WriteSave(payload); });
    figures.readMicroseconds = MedianMicroseconds(repeats, [&] {
        const DecodedSave read = ReadSave(bytes);
        if (read.payload.hangarData.size() != static_cast<std::size_t>(hangars)) std::abort();
    });
    return figures;
}

std::string Run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    if (pclose(pipe) != 0) output.clear();
    return output;
}

// Compiles the peer into a fresh folder; returns its path, or nothing when Mono is not there.
std::string BuildPeer() {
    if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0) return {};
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarnbolt-bench-peer";
    std::filesystem::create_directories(folder);
    const std::string peer = (folder / "SavePeer.exe").string();
    const std::string sources = std::string(TARNBOLT_SOURCE_DIR) + "/tests/interop/peer/*.cs";
    if (std::system(("mcs -nologo -optimize+ -out:" + peer + " " + sources + " >&2").c_str()) != 0) return {};
    return peer;
}

std::map<int, Figures> Mono(const std::string& peer, const std::vector<std::pair<int, int>>& sizes) {
    std::map<int, Figures> figures;
    for (const auto& [hangars, repeats] : sizes) {
        const std::string output =
            Run("mono --optimize=all " + peer + " bench " + std::to_string(repeats) + " " + std::to_string(hangars));
        Figures f;
        int n = 0;
        if (std::sscanf(output.c_str(), "mono hangars=%d bytes=%zu write_us=%lf read_us=%lf", &n, &f.bytes,
                        &f.writeMicroseconds, &f.readMicroseconds) == 4 &&
            n == hangars) {
            figures[hangars] = f;
        }
    }
    return figures;
}

}  // namespace

int main() {
    const std::vector<std::pair<int, int>> sizes{{10, 401}, {1000, 41}, {10000, 11}};
    std::map<int, Figures> ours;
    for (const auto& [hangars, repeats] : sizes) ours[hangars] = Ours(hangars, repeats);

    const std::string peer = BuildPeer();
    const std::map<int, Figures> mono = peer.empty() ? std::map<int, Figures>{} : Mono(peer, sizes);
    if (peer.empty()) std::printf("mono or mcs not found: BinaryFormatter's figures are left out\n");

    std::printf("save file, median of repeated runs, times in microseconds; ratio = BinaryFormatter / ours\n");
    std::printf("%8s | %9s %10s %10s | %9s %10s %10s | %7s %7s %7s\n", "hangars", "bytes", "write", "read",
                "mono bytes", "write", "read", "size", "write", "read");
    for (const auto& [hangars, repeats] : sizes) {
        const Figures& o = ours[hangars];
        std::printf("%8d | %9zu %10.1f %10.1f |", hangars, o.bytes, o.writeMicroseconds, o.readMicroseconds);
        if (auto found = mono.find(hangars); found != mono.end()) {
            const Figures& m = found->second;
            std::printf(" %9zu %10.1f %10.1f | %7.2f %7.2f %7.2f\n", m.bytes, m.writeMicroseconds, m.readMicroseconds,
                        static_cast<double>(m.bytes) / static_cast<double>(o.bytes),
                        m.writeMicroseconds / o.writeMicroseconds, m.readMicroseconds / o.readMicroseconds);
        } else {
            std::printf(" %9s %10s %10s |\n", "-", "-", "-");
        }
    }
    return 0;
}
