#pragma once
// A room's cells after the player placed or took objects, flattened like the level file.

#include <vector>

#include "game/level/records/LevelCell.h"
#include "game/platform/JsonRecord.h"

namespace hw {

struct LevelPlayerData {
    std::vector<LevelCell> cells;

    // The stored form: these keys in this order.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("cells", self.cells);
    }
};

}  // namespace hw
