/*
 * Runs the peer through the shell and waits for it to end. Its standard output comes back through
 * the popen pipe and its standard error through a temporary file, since the pipe carries just one
 * of them. RunPeer does not check that the programs exist, so callers ask PeerMissing first.
 */
#include "Peer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace Tarnbolt::Testing {
namespace {

std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    // A single quote cannot be escaped inside single quotes, so it closes the string, adds an
    // escaped quote and reopens: it's becomes 'it'\''s'.
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string PeerMissing() {
    const std::string mono = TARNBOLT_MONO;
    const std::string peer = TARNBOLT_SAVE_PEER;
    if (mono.empty() || peer.empty()) {
        return "Mono was not found when the build was configured; install Debian's mono-mcs and mono-runtime to run "
               "the tests against BinaryFormatter";
    }
    if (!std::filesystem::exists(mono)) return "mono is gone from " + mono;
    if (!std::filesystem::exists(peer)) return "the peer was not built: " + peer;
    return {};
}

PeerRun RunPeer(const std::vector<std::string>& arguments) {
    // The process id keeps test processes running side by side from sharing this file.
    const std::string errorsPath =
        std::filesystem::temp_directory_path() / ("tarnbolt-peer-errors-" + std::to_string(getpid()) + ".txt");
    std::string command = ShellQuoted(TARNBOLT_MONO) + " " + ShellQuoted(TARNBOLT_SAVE_PEER);
    for (const std::string& argument : arguments) command += " " + ShellQuoted(argument);
    command += " 2>" + ShellQuoted(errorsPath);

    PeerRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[1 << 14];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
    // A peer ended by a signal has no exit status and gives -1, as does a failed popen.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errors(errorsPath);
    run.errors.assign(std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>());
    std::filesystem::remove(errorsPath);
    return run;
}

}  // namespace Tarnbolt::Testing
