#include "game/level/LevelData.h"

namespace hw {

LevelCell LevelData::CellAt(GridPoint cell) const {
    LevelGrid grid = Grid();
    if (!grid.Contains(cell)) return {};
    return cells[static_cast<std::size_t>(grid.IndexOf(cell))];
}

void LevelData::Check(RecordCheck& check) {
    std::vector<LevelDoor> kept;
    for (std::size_t i = 0; i < doors.size(); ++i) {
        if (IsSide(doors[i].direction))
            kept.push_back(doors[i]);
        else
            check.Fault("doors[" + std::to_string(i) + "].direction",
                        std::to_string(static_cast<int>(doors[i].direction)) + " is not a side; the door is dropped");
    }
    doors = std::move(kept);
    // An unknown theme or size type stays as it is: the builder, the map and the editor each say
    // what they make of one.
    if (!cells.empty() && (width <= 0 || static_cast<std::size_t>(width) > cells.size()))
        check.Fault("width", std::to_string(width) + " leaves its " + std::to_string(cells.size()) +
                                 " cells without a row; they are not used");
}

std::optional<LevelDoor> LevelData::DoorOn(Direction side) const {
    for (const LevelDoor& door : doors)
        if (door.direction == side) return door;
    return std::nullopt;
}

}  // namespace hw
