#pragma once
// Turns a left click into a position in cell units: the world point 10 units in front of the
// main camera (the editor's camera looks straight down from 10 units above the grid), less
// Offset, as (x, z).

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hw::editor {

class LevelClickableGrid : public Component {
public:
    static constexpr float ClickDepth = 10.0f;

    std::function<void(Vec2 position)> ClickDelegate;
    Vec2 Offset;

    // Where a screen point (pixels, origin bottom-left) falls, in cell units; none without a
    // main camera.
    std::optional<Vec2> CellPosition(Vec2 screenPixels) const;
    // Where the pointer is now.
    std::optional<Vec2> PointerCellPosition() const;

protected:
    void Update() override;
};

}  // namespace hw::editor
