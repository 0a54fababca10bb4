#pragma once
// A text label, on a panel or in the scene (outside any canvas it follows its object through the
// camera, platform/ui/Canvas.h). Labels let taps through unless told to catch them.

#include "platform/ui/Graphic.h"

#include <string>
#include <string_view>

namespace Engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Label : public Graphic {
public:
    Label() : Graphic(false) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    /// The height of a line in canvas units.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

    void DeclareFields(FieldVisitor& f) override;

private:
    std::string text_;
    float fontSize_ = 32;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
};

/// The content name of an alignment ("MiddleCenter"), and back; false for an unknown name.
const char* AlignmentName(TextAlignment alignment);
bool ParseAlignment(std::string_view name, TextAlignment& alignment);

}  // namespace Engine
