#pragma once
// Small level files drawn as text for the tests: rows top (the Up side) first, one letter a
// cell. '.' floor, 'x' hole, '#' low block, 'b' box, '@' spawn point; other letters as given.

#include <map>
#include <string>
#include <vector>

#include "game/level/LevelData.h"

namespace hw::test {

inline LevelData Sketch(const std::vector<std::string>& rows, const std::map<char, LevelObjectType>& letters,
                        std::vector<LevelDoor> doors, LevelSizeType size = LevelSizeType::Default) {
    std::map<char, LevelObjectType> legend{{'.', LevelObjectType::None},     {'x', LevelObjectType::FloorHole},
                                           {'#', LevelObjectType::LowBlock}, {'b', LevelObjectType::Box},
                                           {'@', LevelObjectType::SpawnPoint}};
    for (const auto& [letter, type] : letters) legend[letter] = type;
    LevelData level;
    const int height = static_cast<int>(rows.size());
    level.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    level.cells.resize(static_cast<std::size_t>(level.width * height));
    for (int z = 0; z < height; ++z)
        for (int x = 0; x < level.width; ++x)
            level.cells[static_cast<std::size_t>(x * height + z)].type =
                legend.at(rows[static_cast<std::size_t>(height - 1 - z)][static_cast<std::size_t>(x)]);
    level.doors = std::move(doors);
    level.SizeType = size;
    level.theme = LevelTheme::Storehouse;
    return level;
}

}  // namespace hw::test
