/*
 * Holds a level's cells in one vector, column after column; At and Set ask Contains first, so
 * neither leaves it.
 */
#include "game/level/LevelCellGrid.h"

namespace hw {

// One bad dimension zeroes both: 5 by 0 becomes 0 by 0, which contains no cell.
LevelCellGrid::LevelCellGrid(int width, int height)
    : _width(width > 0 && height > 0 ? width : 0), _height(width > 0 && height > 0 ? height : 0),
      _cells(static_cast<std::size_t>(_width * _height)) {}

LevelCellGrid LevelCellGrid::FromLevel(const LevelData& level) {
    LevelGrid mapping = level.Grid();
    LevelCellGrid grid(mapping.Width(), mapping.Height());
    for (int i = 0; i < mapping.CellCount(); ++i) grid._cells[static_cast<std::size_t>(i)] = level.cells[static_cast<std::size_t>(i)];
    return grid;
}

LevelCell LevelCellGrid::At(GridPoint cell) const {
    if (!Contains(cell)) return {};
    // With height 7, cell (2, 3) is at 2 * 7 + 3 = 17.
    return _cells[static_cast<std::size_t>(cell.x * _height + cell.y)];
}

void LevelCellGrid::Set(GridPoint cell, const LevelCell& value) {
    if (Contains(cell)) _cells[static_cast<std::size_t>(cell.x * _height + cell.y)] = value;
}

}  // namespace hw
