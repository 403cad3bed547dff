#pragma once
// Reads a room's level file from the game resources ("Levels/" + name).

#include <optional>
#include <string>

#include "game/level/LevelData.h"

namespace hw {

class LevelLoader {
public:
    // The level of a room number, e.g. 88 reads "Levels/88".
    static std::optional<LevelData> Load(int number);
    // None, quietly, when there is no such resource; none and a logged error when its text
    // is not a level record, or the file or its room is beyond MaxLevelFileBytes or
    // MaxLevelCells. Values out of range are logged and take their defaults.
    static std::optional<LevelData> Load(const std::string& levelName);
};

}  // namespace hw
