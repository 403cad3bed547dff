#pragma once
// A room's cells after the player placed or took objects, flattened like the level file.

#include <vector>

#include "game/level/LevelCell.h"
#include "game/level/LevelData.h"
#include "game/platform/JsonRecord.h"

namespace hw {

struct LevelPlayerData {
    std::vector<LevelCell> cells;

    // More cells than a room has are a damaged record: they are dropped.
    void Check(RecordCheck& check) {
        if (cells.size() <= static_cast<std::size_t>(MaxLevelCells)) return;
        check.Fault("cells", "holds " + std::to_string(cells.size()) + " cells, more than a room's " +
                                 std::to_string(MaxLevelCells) + "; they are dropped");
        cells.clear();
    }

    // The stored form: these keys in this order.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("cells", self.cells);
    }
};

}  // namespace hw
