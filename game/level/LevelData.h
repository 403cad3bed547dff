#pragma once
// The level file of one room: its cells, doors, theme and size type. The JSON keys are the
// field names in this order; a missing key leaves the field's default.

#include <cstddef>
#include <optional>
#include <vector>

#include "game/level/LevelCell.h"
#include "game/level/LevelDoor.h"
#include "game/level/LevelGrid.h"
#include "game/level/LevelSizeType.h"
#include "game/level/LevelTheme.h"
#include "game/platform/JsonRecord.h"

namespace hw {

// The standard room, in cells.
constexpr int DefaultLevelWidth = 11;
constexpr int DefaultLevelHeight = 7;
// The largest rooms have 154 cells (two standard rooms); a level file beyond these limits is
// refused rather than built.
constexpr int MaxLevelCells = 400;
constexpr std::size_t MaxLevelFileBytes = 1u << 20;

struct LevelData {
    std::vector<LevelCell> cells;
    std::vector<LevelDoor> doors;  // at most one per side; a side without one has no door
    int width = 0;
    bool hideActiveObjects = false;  // level buttons 1-3 and chests wait under hatches
    LevelTheme theme = LevelTheme::None;
    LevelSizeType SizeType = LevelSizeType::Default;

    LevelGrid Grid() const { return LevelGrid(width, cells.size()); }
    // The cell at (x, z); an empty cell outside the grid.
    LevelCell CellAt(GridPoint cell) const;
    // The first door listed for the side; none when the side has no door.
    std::optional<LevelDoor> DoorOn(Direction side) const;

    // Drops doors of no known side and reports a width that leaves the cells unused.
    void Check(RecordCheck& check);

    // The stored form: these keys in this order.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("cells", self.cells);
        field("doors", self.doors);
        field("width", self.width);
        field("hideActiveObjects", self.hideActiveObjects);
        field("theme", self.theme);
        field("SizeType", self.SizeType);
    }
};

}  // namespace hw
