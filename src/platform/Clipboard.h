#pragma once
// The system's clipboard, for texts the player copies out of the game and pastes into it. In the
// window it is the desktop's (or the browser's) clipboard; without a display (headless runs, tests) it
// is a clipboard of the program's own that lives as long as the program.
//
// A browser reads its clipboard to a page only later, and only when the player allows it: there the
// page asks for the text (AskForText) and hands it over a moment later (TakeAskedText).

#include <optional>
#include <string>

namespace Engine::Clipboard {

/// Puts the text on the clipboard; false when the system refused it.
bool SetText(const std::string& text);
/// The clipboard's text; empty when it holds none.
std::string Text();

/// Shows the text in a box the player can copy it from by hand, where there is one (the web page,
/// after the browser refused SetText); false where there is none.
bool ShowToCopy(const std::string& text);
/// Where the clipboard cannot be read at once (the web page), asks for its text: the page reads the
/// browser's clipboard when the browser allows it, and otherwise shows a box to paste into. False
/// where Text() reads the clipboard at once.
bool AskForText();
/// The text the player gave since AskForText, once; nothing while none came.
std::optional<std::string> TakeAskedText();

}  // namespace Engine::Clipboard
