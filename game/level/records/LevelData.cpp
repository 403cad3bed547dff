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

void to_json(Json& j, const LevelData& level) {
    WriteField(j, "cells", level.cells);
    WriteField(j, "doors", level.doors);
    WriteField(j, "width", level.width);
    WriteField(j, "hideActiveObjects", level.hideActiveObjects);
    WriteField(j, "theme", level.theme);
    WriteField(j, "SizeType", level.SizeType);
}

void from_json(const Json& j, LevelData& level) {
    ReadField(j, "cells", level.cells);
    ReadField(j, "doors", level.doors);
    ReadField(j, "width", level.width);
    ReadField(j, "hideActiveObjects", level.hideActiveObjects);
    ReadField(j, "theme", level.theme);
    ReadField(j, "SizeType", level.SizeType);
}

}  // namespace hw
