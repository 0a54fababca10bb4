#pragma once
// How Engine::Application::OpenURL checks and opens addresses.

#include <functional>
#include <string>
#include <string_view>

namespace Engine::Application {

/// Whether OpenURL would open the address: http:// or https:// (any letter case), a host, and
/// nothing but the characters an address may hold (letters, digits, -._~:/?#[]@!$&'()*+,;= and
/// %XX escapes). Spaces, control characters, quotes, backslashes, backquotes, |, <, >, ^, {, } and
/// any non-ASCII byte make it refused.
bool IsOpenableAddress(std::string_view address);

/// Receives the checked addresses OpenURL opens; returns whether it could hand them on.
using UrlLauncher = std::function<bool(const std::string& address)>;

/// Replaces the browser launcher (tests capture the addresses instead of starting a browser).
void SetUrlLauncher(UrlLauncher launcher);

/// Goes back to the system's launcher: xdg-open started directly (no shell) with the address as its
/// one argument, and reaped in the background.
void UseSystemUrlLauncher();

}  // namespace Engine::Application
