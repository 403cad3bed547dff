#pragma once
// Places the active children of its widget in a grid of equal cells, in creation order:
// left to right from the top-left corner, then row by row. Columns <= 0 fits as many
// columns as the widget's width holds (at least one). Placing sets each child's anchors
// and pivot to the top-left corner, its size to CellSize and its position to the cell.

#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hw {

class GridLayoutGroup : public Component {
public:
    Vec2 CellSize{100, 100};
    Vec2 Spacing{0, 0};
    Vec2 Padding{0, 0};  // left and top
    int Columns = 0;

    // Runs whenever a child's rectangle is asked for, so it never lags behind added children;
    // it only places them again when the children, their activity or the settings changed.
    void Arrange();
    int ColumnCount() const;

private:
    struct Placed {
        const Transform* child;
        bool active;
        size_t components;  // a RectTransform added later must still be placed
        bool operator==(const Placed&) const = default;
    };
    struct Settings {
        Vec2 cell, spacing, padding;
        int columns;
        bool operator==(const Settings&) const = default;
    };
    std::vector<Placed> _placed;
    Settings _settings{};
    bool _arranged = false;
};

}  // namespace hw
