#include "game/state/WorldGrid.h"

#include "game/state/KnownRooms.h"

namespace hw {

namespace {
constexpr WorldGrid::Table BuildTable() {
    WorldGrid::Table table{};
    for (int x = 0; x < WorldGrid::Width; ++x)
        for (int y = 0; y < WorldGrid::Height; ++y) table[x][y] = (7 - y) * 12 + x + 1;
    // Right halves of the wide rooms 2, 4 and 35, and the lower half of the tall room 58.
    table[2][7] = 9004;
    table[4][7] = 9004;
    table[11][5] = 9004;
    table[9][2] = 9001;
    return table;
}

constexpr WorldGrid::Table c_Table = BuildTable();
}  // namespace

WorldGrid::Table WorldGrid::Values() { return c_Table; }

bool WorldGrid::Contains(GridPoint cell) {
    return cell.x >= 0 && cell.x < Width && cell.y >= 0 && cell.y < Height;
}

int WorldGrid::ValueAt(GridPoint cell) {
    if (!Contains(cell)) return 0;
    return c_Table[static_cast<std::size_t>(cell.x)][static_cast<std::size_t>(cell.y)];
}

GridPoint WorldGrid::SpecialMove(int value) {
    switch (value) {
    case 9001: return {0, 1};
    case 9002: return {1, 0};
    case 9003: return {0, -1};
    case 9004: return {-1, 0};
    default: return {0, 0};
    }
}

int WorldGrid::RoomNumberAt(GridPoint cell) {
    if (cell.x < 0 || cell.x >= Width || cell.y < 0) return 0;
    if (cell.y >= Height)
        return cell.x == KnownRooms::AboveSupportRoomCoordinates.x ? KnownRooms::AboveSupportRoom : cell.y + 93;
    return ValueAt(cell);
}

WorldGrid::Move WorldGrid::Walk(GridPoint from, GridPoint to) {
    GridPoint transition = to - from;
    if (transition.x != 0 && transition.y != 0) {
        // A diagonal move (the Up door of a wide room over its right half): the hero really
        // crossed one side, the one next to the second half of a two-cell room.
        const int tx = transition.x;
        GridPoint beside = tx < 1 ? to + GridPoint{1, 0} : to - GridPoint{1, 0};
        if (IsSpecial(ValueAt(beside))) transition = tx < 1 ? GridPoint{-1, 0} : GridPoint{1, 0};
        const int ty = transition.y;
        GridPoint across = ty < 1 ? to + GridPoint{0, 1} : to - GridPoint{0, 1};
        if (IsSpecial(ValueAt(across))) transition = ty < 1 ? GridPoint{0, -1} : GridPoint{0, 1};
    }
    // Arriving on the second half of a two-cell room puts the hero in the room itself.
    return {to + SpecialMove(RoomNumberAt(to)), transition};
}

}  // namespace hw
