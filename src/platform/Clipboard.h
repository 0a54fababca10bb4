#pragma once
// The system's clipboard, for texts the player copies out of the game and pastes into it. In the
// window it is the desktop's (or the browser's) clipboard; without a display (headless runs, tests) it
// is a clipboard of the program's own that lives as long as the program.

#include <string>

namespace Engine::Clipboard {

/// Puts the text on the clipboard; false when the system refused it.
bool SetText(const std::string& text);
/// The clipboard's text; empty when it holds none.
std::string Text();

}  // namespace Engine::Clipboard
