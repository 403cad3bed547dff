/*
 * Answers lookups in a level: a point off the grid reads as an empty floor cell, and the first
 * door listed for a side wins.
 */
#include "game/level/records/LevelData.h"

namespace hw {

LevelCell LevelData::CellAt(GridPoint cell) const {
    LevelGrid grid = Grid();
    if (!grid.Contains(cell)) return {};
    return cells[static_cast<std::size_t>(grid.IndexOf(cell))];
}

std::optional<LevelDoor> LevelData::DoorOn(Direction side) const {
    for (const LevelDoor& door : doors)
        if (door.direction == side) return door;
    return std::nullopt;
}

}  // namespace hw
