#pragma once
// Files the player hands to or takes from the game outside its data folder. Only the web build has a
// way to do either (the browser's download and file picker); the desktop keeps such files in the data
// folder, where the player finds them.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Engine::FileExchange {

/// Whether this build offers downloads and a file picker (the web build).
bool Available();
/// Hands the bytes to the browser as a download named fileName. False where there is none.
bool OfferDownload(const std::string& fileName, std::span<const std::uint8_t> bytes);
/// Opens the browser's file picker; the file the player chooses is copied into folder a moment later,
/// under its own name made safe ("picked-<name>", ending in `extension`), and the data folder is
/// written back to the browser's storage. False where there is none.
bool PickInto(const std::string& folder, const std::string& extension);
/// The path of the file the picker copied in since PickInto, once; nothing while none came.
std::optional<std::string> TakePicked();

}  // namespace Engine::FileExchange
