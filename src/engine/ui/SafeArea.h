#pragma once
// The part of the screen a phone leaves free of its notch at the top and its home bar at the
// bottom. Screen canvases fit their panels and buttons inside it (engine/ui/UILayout.h); elements
// that stretch over their whole parent (backdrops, dimming) still cover the whole screen, and lay
// their own children out inside the safe part.

#include "platform/ui/Rect.h"

#include <optional>
#include <string>

namespace Engine {

/// Bands cut off the screen, in canvas units of the 720 × 1280 design, from the screen's edges.
struct SafeAreaInsets {
    float top = 0;
    float bottom = 0;

    bool Empty() const { return top <= 0 && bottom <= 0; }
    bool operator==(const SafeAreaInsets&) const = default;
};

/// A phone with a notch and a home bar, in design units.
inline constexpr SafeAreaInsets kPhoneSafeArea{88, 68};
/// The most either band may take: together they leave at least half of the design's height.
inline constexpr float kMostSafeAreaInset = 320;

/// The insets in force; none until set (a desktop window, headless runs without --safe-area).
void SetSafeAreaInsets(SafeAreaInsets insets);
SafeAreaInsets GetSafeAreaInsets();

/// The screen in canvas units (ScreenCanvasRect) less the insets.
Rect SafeCanvasRect();

/// "phone", "none", or "TOP,BOTTOM" in design units from 0 to kMostSafeAreaInset; nothing for any
/// other text.
std::optional<SafeAreaInsets> ParseSafeArea(const std::string& text);

}  // namespace Engine
