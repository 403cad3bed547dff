/*
 * Turns the settings and the child list into cell positions, written into each child's
 * RectTransform. RectTransform::CanvasRect calls Arrange before it reads a child of an enabled
 * grid, so Arrange compares a snapshot with the last one and returns early when they match.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace hw {

int GridLayoutGroup::ColumnCount() const {
    if (Columns > 0) return Columns;
    const auto* rect = gameObject().GetComponent<RectTransform>();
    float width = rect ? rect->CanvasRect().Width - Padding.x : 0.0f;
    // With cells 100 wide and 10 apart, a width of 320 gives (320 + 10) / 110 = 3 columns.
    float step = CellSize.x + Spacing.x;
    if (step <= 0) return 1;
    // The last column needs no spacing after it.
    return std::max(1, static_cast<int>(std::floor((width + Spacing.x) / step)));
}

void GridLayoutGroup::Arrange() {
    // The resolved count goes into the settings, so a resize that alters it also triggers a new
    // placement.
    int columns = ColumnCount();
    Settings settings{CellSize, Spacing, Padding, columns};
    std::vector<Placed> placed;
    placed.reserve(transform().Children().size());
    for (Transform* child : transform().Children())
        placed.push_back({child, child->gameObject().ActiveSelf(), child->gameObject().Components().size()});
    if (_arranged && settings == _settings && placed == _placed) return;
    _arranged = true;
    _settings = settings;
    _placed = std::move(placed);

    int index = 0;
    for (Transform* child : transform().Children()) {
        GameObject& object = child->gameObject();
        auto* rect = object.GetComponent<RectTransform>();
        // Skipped children use up no cell, because index advances only for placed ones.
        if (!rect || !object.ActiveSelf()) continue;
        int row = index / columns, column = index % columns;
        rect->AnchorMin = rect->AnchorMax = rect->Pivot = {0, 1};
        rect->SizeDelta = CellSize;
        rect->AnchoredPosition = {Padding.x + static_cast<float>(column) * (CellSize.x + Spacing.x),
                                  -(Padding.y + static_cast<float>(row) * (CellSize.y + Spacing.y))};
        ++index;
    }
}

}  // namespace hw
