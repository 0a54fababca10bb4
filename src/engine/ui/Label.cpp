/*
 * Declares a label's text, font size and alignment, and converts alignments to and from the names
 * used in content.
 */
#include "platform/ui/Label.h"

#include "platform/ComponentTypes.h"
#include "platform/Fields.h"

#include <array>
#include <string>

namespace Engine {

ENGINE_COMPONENT(Label);

namespace {
// The order must match the values of TextAlignment, since both conversions use the index as the
// enum value.
constexpr std::array<const char*, 9> kAlignmentNames = {
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight",
};
}  // namespace

// at() throws std::out_of_range for a value outside the nine names instead of reading past the
// table.
const char* AlignmentName(TextAlignment alignment) { return kAlignmentNames.at(static_cast<std::size_t>(alignment)); }

// Matching is exact, including letter case. When no name fits, alignment keeps its value, so a
// refused field does not disturb the label.
bool ParseAlignment(std::string_view name, TextAlignment& alignment) {
    for (std::size_t i = 0; i < kAlignmentNames.size(); ++i) {
        if (name == kAlignmentNames[i]) {
            alignment = static_cast<TextAlignment>(i);
            return true;
        }
    }
    return false;
}

void Label::DeclareFields(FieldVisitor& f) {
    Graphic::DeclareFields(f);
    f.Field("Text", text_);
    f.Field("FontSize", fontSize_);
    if (fontSize_ <= 0) f.Refuse("FontSize", "must be above 0");
    std::string alignment = AlignmentName(alignment_);
    f.Field("Alignment", alignment);
    if (!ParseAlignment(alignment, alignment_))
        f.Refuse("Alignment",
                 "must be one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
                 "MiddleRight, LowerLeft, LowerCenter, LowerRight");
}

}  // namespace Engine
