#pragma once
// A level's cells arranged as its W by H grid, indexed [x, z] (the room builders work on it).

#include <vector>

#include "game/level/GridPoint.h"
#include "game/level/LevelCell.h"
#include "game/level/LevelData.h"

namespace hw {

class LevelCellGrid {
public:
    LevelCellGrid() = default;
    LevelCellGrid(int width, int height);
    // The level's first width * H cells by the file's column-after-column mapping.
    static LevelCellGrid FromLevel(const LevelData& level);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Contains(GridPoint cell) const { return cell.x >= 0 && cell.x < _width && cell.y >= 0 && cell.y < _height; }
    // Cells outside the grid read as empty.
    LevelCell At(GridPoint cell) const;
    void Set(GridPoint cell, const LevelCell& value);
    // Back to the file's order (x outer, z inner).
    std::vector<LevelCell> Flatten() const { return _cells; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<LevelCell> _cells;  // index x * H + z, as in the file
};

}  // namespace hw
