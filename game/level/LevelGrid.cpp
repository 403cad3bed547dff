/*
 * Derives a grid's height from its width and the length of the cell list, then converts between
 * list index, cell and room position by plain arithmetic.
 */
#include "game/level/LevelGrid.h"

#include <algorithm>
#include <limits>

namespace hw {

LevelGrid::LevelGrid(int width, std::size_t cellCount) {
    if (width <= 0) return;
    // A list longer than any real room cannot overflow the int arithmetic below.
    cellCount = std::min<std::size_t>(cellCount, static_cast<std::size_t>(std::numeric_limits<int>::max()));
    _width = width;
    // The division rounds down: 80 cells at width 11 give height 7, and the last 3 cells stay
    // outside the grid.
    _height = static_cast<int>(cellCount / static_cast<std::size_t>(width));
}

bool LevelGrid::Contains(GridPoint cell) const {
    return cell.x >= 0 && cell.x < _width && cell.y >= 0 && cell.y < _height;
}

GridPoint LevelGrid::CellOf(int index) const {
    // A grid without height has no columns to divide by.
    if (_height == 0) return {};
    return {index / _height, index % _height};
}

int LevelGrid::IndexOf(GridPoint cell) const { return cell.x * _height + cell.y; }

Vec3 LevelGrid::CellCentre(GridPoint cell) const {
    return {static_cast<float>(cell.x) + 0.5f - static_cast<float>(_width) / 2.0f, 0.0f,
            static_cast<float>(cell.y) + 0.5f - static_cast<float>(_height) / 2.0f};
}

}  // namespace hw
