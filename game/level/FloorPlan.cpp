/*
 * Works out a room's floor from its cells, without changing them or keeping any state. Scan's
 * count selects the mode; QuadRowLength and PlateName serve the quad with its plates, PieceFor the
 * room laid in single pieces.
 */
#include "game/level/FloorPlan.h"

#include <cstdio>

#include "game/level/LevelObjectSets.h"

namespace hw {

bool FloorPlan::IsActiveCell(const LevelCell& cell, bool hideActiveObjects) {
    return hideActiveObjects && (IsHiddenActiveButton(cell.type) || LevelCell::IsChest(cell.type));
}

FloorScan FloorPlan::Scan(const LevelCellGrid& grid, bool hideActiveObjects) {
    FloorScan scan;
    for (int x = 0; x < grid.Width(); ++x) {
        for (int z = 0; z < grid.Height(); ++z) {
            LevelCell cell = grid.At({x, z});
            if (IsPuzzleCell(cell.type)) {
                // Replaces whatever was counted so far: three own-floor cells and then a puzzle
                // cell give 999, so Mode() answers Pieces.
                scan.counter = PuzzleRoomCounter;
                scan.puzzleRoom = true;
                return scan;
            }
            if (IsActiveCell(cell, hideActiveObjects) || IsCellDontNeedFloor(cell.type)) {
                ++scan.counter;
                // Six already settles the mode, so the counter is not the room's full total.
                if (scan.counter > MaxQuadCells) return scan;
            }
        }
        if (scan.counter > MaxQuadCells) return scan;
    }
    return scan;
}

int FloorPlan::QuadRowLength(LevelSizeType size) {
    bool wide = size == LevelSizeType::WideA || size == LevelSizeType::WideB;
    return wide ? 2 * DefaultLevelWidth : DefaultLevelWidth;
}

std::string FloorPlan::PlateName(int plateNumber) {
    char digits[16];
    // At least two digits, not exactly two: 7 gives "plate_floor.007" and 132 gives
    // "plate_floor.0132".
    std::snprintf(digits, sizeof digits, "%02d", plateNumber);
    return std::string("plate_floor.0") + digits;
}

FloorPiece FloorPlan::PieceFor(const LevelCellGrid& grid, GridPoint cell) {
    LevelObjectType type = grid.At(cell).type;
    if (type != LevelObjectType::LevelButton1 && type != LevelObjectType::TreeSmall && type != LevelObjectType::Turret)
        return {};
    // Beyond the grid's edge At() reads an empty cell, which is never open.
    auto open = [&](GridPoint p) { return grid.At(p).type == LevelObjectType::FloorHole; };
    bool n = open({cell.x, cell.y + 1});
    bool s = open({cell.x, cell.y - 1});
    bool e = open({cell.x + 1, cell.y});
    bool w = open({cell.x - 1, cell.y});

    // Cases with more open sides come first, since the later tests don't look at every side. Holes
    // at n, s and w give FloorCube7 at 0; were the n and s pair tested earlier, they would give
    // FloorCube6.
    if (n && s && e && w) return {LevelObjectType::FloorCube4, 0};
    if (n && s && w) return {LevelObjectType::FloorCube7, 0};
    if (n && s && e) return {LevelObjectType::FloorCube7, 180};
    if (n && s) return {LevelObjectType::FloorCube6, 0};
    if (e && w && s) return {LevelObjectType::FloorCube7, 270};
    if (e && w && n) return {LevelObjectType::FloorCube7, 90};
    if (e && w) return {LevelObjectType::FloorCube6, 90};
    if (e && !n && !s) return {LevelObjectType::FloorCube3, 90};
    if (e && s && !n) return {LevelObjectType::FloorCube2, 90};
    if (w && !n && !s) return {LevelObjectType::FloorCube3, 270};
    return {};
}

}  // namespace hw
