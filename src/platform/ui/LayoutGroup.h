#pragma once
// Arranges the shown children of its element one after another, during layout: in a column from the
// top (Vertical), in a row from the left (Horizontal), or in a grid filled row by row (Grid). A child's
// own RectTransform anchors and position are not used inside a group; its Size is, where the group
// gives no cell size. The children's order is their order under the element, and hidden children take
// no place. Units are canvas units, y downward.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/Rect.h"

#include <vector>

namespace Engine {

enum class LayoutDirection { Vertical, Horizontal, Grid };

struct LayoutPadding {
    float Left = 0, Top = 0, Right = 0, Bottom = 0;
    void DeclareFields(FieldVisitor& f);
};

class LayoutGroup final : public Component {
public:
    LayoutDirection Direction = LayoutDirection::Vertical;
    /// Space kept free inside the element's edges.
    LayoutPadding Padding;
    /// Gaps: x between columns, y between rows.
    Vector2 Spacing{};
    /// The size every child gets. Vertical and Horizontal: a 0 across the direction fills the
    /// element's width (height), a 0 along it keeps the child's own Size. Grid: both above 0.
    Vector2 CellSize{};
    /// Grid: children per row; 0 puts as many in a row as fit the width (at least one).
    int Columns = 0;

    struct Arrangement {
        std::vector<Rect> cells;  // one per child, in the order given
        /// From the element's top-left corner to the far edges of the last cells, padding included.
        Vector2 contentSize;
    };
    /// Where children of the given own sizes stand inside `area` (the element's rectangle).
    Arrangement Arrange(const Rect& area, const std::vector<Vector2>& ownSizes) const;

    void DeclareFields(FieldVisitor& f) override;
};

}  // namespace Engine
