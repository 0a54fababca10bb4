// Writes and reads saves of 1,000, 10,000 and 100,000 hangars (each with a bought tank that is
// also in the tank list, and two target types) with our writer and reader, and with Mono's
// BinaryFormatter on the same payload, and prints the ratios BinaryFormatter / ours at the end.
// Takes Google Benchmark's options (--benchmark_filter=Read, --benchmark_repetitions=5, ...).
//
// The Mono side is the interop peer (tests/interop/peer), compiled here with mcs and run as a
// child process; it times itself (median of its repeats, after a warm-up round) and the figure
// is reported as the benchmark's manual time. Without mono and mcs those benchmarks are skipped.

#include "persistence/SampleSave.h"
#include "persistence/SaveReader.h"
#include "persistence/SaveWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Tarnbolt;

const std::vector<std::int64_t> Sizes{1000, 10000, 100000};

const SavePayload& Payload(std::int64_t hangars) {
    static std::map<std::int64_t, SavePayload> payloads;
    auto found = payloads.find(hangars);
    if (found == payloads.end()) found = payloads.emplace(hangars, Testing::LargeSave(static_cast<int>(hangars))).first;
    return found->second;
}

void Write(benchmark::State& state) {
    const SavePayload& payload = Payload(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<std::uint8_t> written = WriteSave(payload);
        bytes = written.size();
        benchmark::DoNotOptimize(written.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void Read(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = WriteSave(Payload(state.range(0)));
    for (auto _ : state) {
        const DecodedSave read = ReadSave(bytes);
        if (read.payload.hangarData.size() != static_cast<std::size_t>(state.range(0))) std::abort();
        benchmark::DoNotOptimize(read.payload.hangarData.data());
    }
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

// Compiles the peer into a fresh folder once; its path, or nothing when Mono is not there.
const std::string& Peer() {
    static const std::string peer = [] {
        if (std::system("command -v mcs >/dev/null 2>&1 && command -v mono >/dev/null 2>&1") != 0) return std::string();
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarnbolt-bench-peer";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "SavePeer.exe").string();
        const std::string sources = std::string(TARNBOLT_SOURCE_DIR) + "/tests/interop/peer/*.cs";
        if (std::system(("mcs -nologo -optimize+ -out:" + path + " " + sources + " >&2").c_str()) != 0) return std::string();
        return path;
    }();
    return peer;
}

struct MonoFigures {
    double writeMicroseconds = 0;
    double readMicroseconds = 0;
};

// The peer's medians for one size, measured once per run of this program.
const MonoFigures* Mono(std::int64_t hangars) {
    static std::map<std::int64_t, MonoFigures> measured;
    if (auto found = measured.find(hangars); found != measured.end()) return &found->second;
    if (Peer().empty()) return nullptr;
    const int repeats = hangars >= 100000 ? 3 : hangars >= 10000 ? 7 : 21;
    const std::string output = Run("mono --optimize=all " + Peer() + " bench " + std::to_string(repeats) + " " +
                                   std::to_string(hangars));
    MonoFigures figures;
    int n = 0;
    std::size_t bytes = 0;
    if (std::sscanf(output.c_str(), "mono hangars=%d bytes=%zu write_us=%lf read_us=%lf", &n, &bytes,
                    &figures.writeMicroseconds, &figures.readMicroseconds) != 4 ||
        n != hangars) {
        return nullptr;
    }
    return &measured.emplace(hangars, figures).first->second;
}

void MonoWrite(benchmark::State& state) {
    const MonoFigures* mono = Mono(state.range(0));
    if (!mono) return state.SkipWithError("mono or mcs not found, or the peer failed");
    for (auto _ : state) state.SetIterationTime(mono->writeMicroseconds / 1e6);
}

void MonoRead(benchmark::State& state) {
    const MonoFigures* mono = Mono(state.range(0));
    if (!mono) return state.SkipWithError("mono or mcs not found, or the peer failed");
    for (auto _ : state) state.SetIterationTime(mono->readMicroseconds / 1e6);
}

// Prints as the console does and keeps each benchmark's time, for the ratios at the end: with
// repetitions, their median (also when only the aggregates are reported).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            times[run.run_name.str()] = run.GetAdjustedRealTime();
        }
    }

    void PrintRatios() const {
        std::printf("\nratio BinaryFormatter / ours (goals: read >= 30, write >= 50)\n");
        std::printf("%8s %10s %10s\n", "hangars", "write", "read");
        for (std::int64_t hangars : Sizes) {
            std::printf("%8lld %10s %10s\n", static_cast<long long>(hangars), Ratio("Write", hangars).c_str(),
                        Ratio("Read", hangars).c_str());
        }
    }

private:
    std::string Ratio(const std::string& what, std::int64_t hangars) const {
        const std::string size = "/" + std::to_string(hangars);
        auto ours = times.find(what + size);
        auto mono = times.find("Mono" + what + size + "/iterations:1/manual_time");
        if (ours == times.end() || mono == times.end() || ours->second <= 0) return "-";
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", mono->second / ours->second);
        return text;
    }

    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    for (auto* benchmark : {benchmark::RegisterBenchmark("Write", Write), benchmark::RegisterBenchmark("Read", Read)}) {
        for (std::int64_t hangars : Sizes) benchmark->Arg(hangars);
        benchmark->Unit(benchmark::kMillisecond);
    }
    for (auto* benchmark :
         {benchmark::RegisterBenchmark("MonoWrite", MonoWrite), benchmark::RegisterBenchmark("MonoRead", MonoRead)}) {
        for (std::int64_t hangars : Sizes) benchmark->Arg(hangars);
        benchmark->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
