#pragma once
// A room's cells after the player placed or took objects, flattened like the level file.

#include <vector>

#include "game/level/records/LevelCell.h"
#include "game/platform/JsonRecord.h"

namespace hw {

struct LevelPlayerData {
    std::vector<LevelCell> cells;
};

void to_json(Json& j, const LevelPlayerData& record);
void from_json(const Json& j, LevelPlayerData& record);

}  // namespace hw
