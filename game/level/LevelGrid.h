#pragma once
// How a level's flat cell list maps onto its grid. The list holds column after column, each
// column from z = 0 upwards: index i is cell (i div H, i mod H), H = cell count div width.
// Cells past width * H are not part of the grid. One cell is one unit and the room is centred
// on the origin, x towards the Right side and z towards the Up side.

#include <cstddef>

#include "engine/core/Math.h"
#include "game/level/GridPoint.h"

namespace hw {

class LevelGrid {
public:
    // A width of 0 or less holds no cells (rather than dividing by zero).
    LevelGrid(int width, std::size_t cellCount);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Width * Height: how many entries of the list the grid uses.
    int CellCount() const { return _width * _height; }

    bool Contains(GridPoint cell) const;
    // For indices 0 to CellCount() - 1 and cells inside the grid.
    GridPoint CellOf(int index) const;
    int IndexOf(GridPoint cell) const;
    // The cell's centre on the floor plane (y 0), in room coordinates.
    Vec3 CellCentre(GridPoint cell) const;

private:
    int _width = 0;
    int _height = 0;
};

}  // namespace hw
