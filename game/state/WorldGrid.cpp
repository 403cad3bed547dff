#include "game/state/WorldGrid.h"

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

}  // namespace hw
