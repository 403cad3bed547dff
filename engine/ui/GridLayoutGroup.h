#pragma once
// Places the active children of its widget in a grid of equal cells, in creation order:
// left to right from the top-left corner, then row by row. Columns <= 0 fits as many
// columns as the widget's width holds (at least one). Placing sets each child's anchors
// and pivot to the top-left corner, its size to CellSize and its position to the cell.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hw {

class GridLayoutGroup : public Component {
public:
    Vec2 CellSize{100, 100};
    Vec2 Spacing{0, 0};
    Vec2 Padding{0, 0};  // left and top
    int Columns = 0;

    // Runs whenever a child's rectangle is asked for, so it never lags behind added children.
    void Arrange();
    int ColumnCount() const;
};

}  // namespace hw
