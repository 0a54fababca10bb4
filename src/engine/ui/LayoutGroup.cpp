/*
 * Places a group's children in a column, a row or a grid, and reports how much room they take
 * together with the padding. Arrange only computes from its arguments and the declared settings,
 * returning one cell per entry of ownSizes in the same order. The field checks keep out values the
 * arithmetic could not use, such as grid cells without a size.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/ComponentTypes.h"
#include "platform/Fields.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Engine {

ENGINE_COMPONENT(LayoutGroup);

void LayoutPadding::DeclareFields(FieldVisitor& f) {
    f.Field("Left", Left);
    f.Field("Top", Top);
    f.Field("Right", Right);
    f.Field("Bottom", Bottom);
}

LayoutGroup::Arrangement LayoutGroup::Arrange(const Rect& area, const std::vector<Vector2>& ownSizes) const {
    Arrangement result;
    result.cells.reserve(ownSizes.size());
    const float left = area.X + Padding.Left, top = area.Y + Padding.Top;
    const float innerWidth = area.Width - Padding.Left - Padding.Right;
    const float innerHeight = area.Height - Padding.Top - Padding.Bottom;
    Vector2 far{left, top};  // the far corner of the cells placed so far
    if (Direction == LayoutDirection::Grid) {
        int columns = Columns;
        // With Columns at 0 the width decides. The added spacing makes up for the last column
        // having none after it: 320 wide, cells of 100 and spacing 10 give 330 / 110 = 3 columns.
        // The minimum of 1 keeps the division and remainder below valid in a narrow area.
        if (columns <= 0)
            columns = std::max(1, static_cast<int>(std::floor((innerWidth + Spacing.x) / (CellSize.x + Spacing.x))));
        for (std::size_t i = 0; i < ownSizes.size(); ++i) {
            // Fills row by row: with 3 columns, index 4 lands in column 1 of row 1.
            const int column = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
            result.cells.push_back({left + static_cast<float>(column) * (CellSize.x + Spacing.x),
                                    top + static_cast<float>(row) * (CellSize.y + Spacing.y), CellSize.x, CellSize.y});
        }
    } else {
        const bool vertical = Direction == LayoutDirection::Vertical;
        float cursor = vertical ? top : left;
        for (Vector2 own : ownSizes) {
            Rect cell;
            if (vertical) {
                // A cell size of 0 means automatic: the full inner width across the column, the
                // child's own height along it.
                cell = {left, cursor, CellSize.x > 0 ? CellSize.x : innerWidth, CellSize.y > 0 ? CellSize.y : own.y};
                cursor += cell.Height + Spacing.y;
            } else {
                // The mirror case: own width along the row, full inner height across it.
                cell = {cursor, top, CellSize.x > 0 ? CellSize.x : own.x, CellSize.y > 0 ? CellSize.y : innerHeight};
                cursor += cell.Width + Spacing.x;
            }
            result.cells.push_back(cell);
        }
    }
    // Measured from the cells, not the cursor, so the spacing after the last one is left out.
    // Three cells 50 high with spacing 10 and padding 5 end at 175 and give a height of 180.
    // Without cells, only the padding remains.
    for (const Rect& cell : result.cells)
        far = {std::max(far.x, cell.X + cell.Width), std::max(far.y, cell.Y + cell.Height)};
    result.contentSize = {far.x + Padding.Right - area.X, far.y + Padding.Bottom - area.Y};
    return result;
}

void LayoutGroup::DeclareFields(FieldVisitor& f) {
    std::string direction = Direction == LayoutDirection::Grid         ? "Grid"
                            : Direction == LayoutDirection::Horizontal ? "Horizontal"
                                                                       : "Vertical";
    f.Field("Direction", direction);
    if (direction == "Vertical")
        Direction = LayoutDirection::Vertical;
    else if (direction == "Horizontal")
        Direction = LayoutDirection::Horizontal;
    else if (direction == "Grid")
        Direction = LayoutDirection::Grid;
    else
        f.Refuse("Direction", "must be Vertical, Horizontal or Grid");
    f.Field("Padding", Padding);
    f.Field("Spacing", Spacing);
    f.Field("CellSize", CellSize);
    // Checked after Direction has been read, because zero is allowed in rows and columns but not
    // in a grid.
    if (Direction == LayoutDirection::Grid && (CellSize.x <= 0 || CellSize.y <= 0))
        f.Refuse("CellSize", "a grid needs a cell size above 0 on both axes");
    if (CellSize.x < 0 || CellSize.y < 0) f.Refuse("CellSize", "must not be negative");
    f.Field("Columns", Columns);
    if (Columns < 0) f.Refuse("Columns", "must not be negative");
}

}  // namespace Engine
