/*
 * Stores the insets in force, subtracts them from the visible canvas rectangle and parses them
 * from text. The insets are one value shared by the whole process, so a change affects the next
 * call of SafeCanvasRect.
 */
#include "engine/ui/SafeArea.h"

#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Engine {
namespace {

SafeAreaInsets insetsInForce;

bool ParseInset(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end check refuses trailing characters. It also makes "88,68,1" fail, since the text
    // after the first comma is "68,1".
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return false;
    if (value < 0 || value > kMostSafeAreaInset) return false;
    out = static_cast<float>(value);
    return true;
}

}  // namespace

void SetSafeAreaInsets(SafeAreaInsets insets) { insetsInForce = insets; }

SafeAreaInsets GetSafeAreaInsets() { return insetsInForce; }

Rect SafeCanvasRect() {
    const Rect screen = ScreenCanvasRect();
    // The height stops at 0 should the insets exceed the screen.
    return {screen.X, screen.Y + insetsInForce.top, screen.Width,
            std::max(0.0f, screen.Height - insetsInForce.top - insetsInForce.bottom)};
}

std::optional<SafeAreaInsets> ParseSafeArea(const std::string& text) {
    if (text == "phone") return kPhoneSafeArea;
    if (text == "none") return SafeAreaInsets{};
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    SafeAreaInsets insets;
    if (!ParseInset(text.substr(0, comma), insets.top) || !ParseInset(text.substr(comma + 1), insets.bottom))
        return std::nullopt;
    return insets;
}

}  // namespace Engine
