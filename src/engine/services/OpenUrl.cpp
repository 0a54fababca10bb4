/*
 * Checks an address, then hands it to a replaceable launcher. OpenURL logs and refuses what
 * IsOpenableAddress rejects, so launchers called through it receive only addresses that passed.
 * The launcher sits in one mutex-guarded slot shared by the whole program and starts out as the
 * platform's own: a new tab under Emscripten, a spawned xdg-open elsewhere.
 */
#include "engine/services/UrlOpener.h"

#include "platform/Application.h"
#include "platform/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#ifdef __EMSCRIPTEN__
// A new tab of the browser, without a way back into the game's page. Nothing in node.
// clang-format off
EM_JS(void, OpenInNewTab, (const char* address), {
    if (typeof window !== 'undefined') window.open(UTF8ToString(address), '_blank', 'noopener');
});
// clang-format on
#else
extern char** environ;
#endif

namespace Engine::Application {
namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool IsAddressCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // strchr also finds the terminating zero of its list, so a NUL byte inside the address must be
    // ruled out separately.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

// Only `text` is folded to lower case, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// The address as it may appear in a log line: anything outside printable ASCII as \xNN.
std::string Printable(std::string_view address) {
    std::string out;
    // Unsigned, so a byte such as 0xE9 prints as \xE9 and is not sign-extended. The backslash is
    // escaped too, which keeps a literal \x41 in the address distinct from an escape made here.
    for (unsigned char c : address) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out;
}

#ifdef __EMSCRIPTEN__
bool LaunchSystemBrowser(const std::string& address) {
    OpenInNewTab(address.c_str());
    return true;
}
#else
bool LaunchSystemBrowser(const std::string& address) {
    std::string program = "xdg-open";
    std::string argument = address;
    // argv needs writable strings, hence the local copies; they outlive the spawn call.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted.
    int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("Could not start xdg-open: " + std::string(std::strerror(error)));
        return false;
    }
    // xdg-open may stay until the browser closes; wait for it off the game's thread so it leaves
    // no zombie behind.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
        }
    }).detach();
    return true;
}
#endif

struct LauncherSlot {
    std::mutex mutex;
    UrlLauncher launcher = LaunchSystemBrowser;
};

LauncherSlot& Slot() {
    static LauncherSlot slot;
    return slot;
}

}  // namespace

bool IsOpenableAddress(std::string_view address) {
    std::size_t schemeLength;
    if (StartsWithNoCase(address, "https://")) {
        schemeLength = 8;
    } else if (StartsWithNoCase(address, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    for (std::size_t i = 0; i < address.size(); ++i) {
        char c = address[i];
        if (!IsAddressCharacter(c)) return false;
        // Both digits must lie inside the address: a trailing "%4" is refused, "%41" passes.
        if (c == '%' && (i + 2 >= address.size() || !IsHexDigit(address[i + 1]) || !IsHexDigit(address[i + 2]))) {
            return false;
        }
    }
    std::string_view authority = address.substr(schemeLength);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // The host follows the last @: "user@host:80/a" is cut to "user@host:80", then "host:80", then
    // "host".
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority;
    if (!host.empty() && host.front() == '[') {
        // A bracketed host keeps its brackets, as its own colons would otherwise be taken for the
        // port's. Without a closing bracket the host becomes empty and the address is refused.
        host = host.substr(0, host.find(']') == std::string_view::npos ? 0 : host.find(']') + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return !host.empty();
}

void SetUrlLauncher(UrlLauncher launcher) {
    std::lock_guard lock(Slot().mutex);
    Slot().launcher = std::move(launcher);
}

void UseSystemUrlLauncher() { SetUrlLauncher(LaunchSystemBrowser); }

bool OpenURL(std::string_view address) {
    if (!IsOpenableAddress(address)) {
        Log::Warning("Refused to open \"" + Printable(address) + "\": only http and https addresses are opened");
        return false;
    }
    UrlLauncher launcher;
    {
        // Copied under the lock but called after its release, so a launcher may itself call
        // SetUrlLauncher without deadlock.
        std::lock_guard lock(Slot().mutex);
        launcher = Slot().launcher;
    }
    // An empty launcher makes this return false.
    return launcher && launcher(std::string(address));
}

}  // namespace Engine::Application
