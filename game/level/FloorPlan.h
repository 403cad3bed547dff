#pragma once
// How the room builder lays a room's floor: one quad with plates hidden where cells bring their
// own floor, or single pieces over a lower ground once too many cells need their own floor
// (and always in puzzle rooms).

#include <string>

#include "engine/core/Math.h"
#include "game/level/GridPoint.h"
#include "game/level/LevelCell.h"
#include "game/level/LevelCellGrid.h"
#include "game/level/LevelData.h"
#include "game/level/LevelObjectType.h"
#include "game/level/LevelSizeType.h"

namespace hw {

enum class FloorMode { Quad, Pieces };

struct FloorScan {
    int counter = 0;  // 999 marks a puzzle room
    bool puzzleRoom = false;
    FloorMode Mode() const { return counter <= 5 ? FloorMode::Quad : FloorMode::Pieces; }
};

struct FloorPiece {
    LevelObjectType type = LevelObjectType::Floor;
    float angle = 0;  // yaw in degrees
    bool operator==(const FloorPiece&) const = default;
};

class FloorPlan {
public:
    // A cell's floor plate: a square cell's size, its top at the floor's level.
    static constexpr Vec3 PlateSize{1, 0.2f, 1};
    static constexpr int PuzzleRoomCounter = 999;
    // More cells with their own floor than this turn the room into single pieces.
    static constexpr int MaxQuadCells = 5;

    // A level button 1-3 or a chest, in a level that hides its active objects under hatches.
    static bool IsActiveCell(const LevelCell& cell, bool hideActiveObjects);
    // The count pass: column by column; a puzzle cell before the sixth own-floor cell makes a
    // puzzle room, after it the pass has already ended.
    static FloorScan Scan(const LevelCellGrid& grid, bool hideActiveObjects);
    // The quad's plate under a cell. Plates are numbered row by row from the standard room's top
    // row (z = 6), left to right, `rowLength` to a row: 66 + x - 11 * z in the 11-wide quads (the
    // tall one's upper rows run on below zero), 132 + x - 22 * z in the double-width one.
    static int PlateNumber(GridPoint cell, int rowLength = DefaultLevelWidth) {
        return (DefaultLevelHeight - 1 - cell.y) * rowLength + cell.x;
    }
    // Plates to a row of the quad that a room of this size type lies on: the wide rooms' quad is
    // twice the standard one's width.
    static int QuadRowLength(LevelSizeType size);
    // "plate_floor.0" and the number with at least two digits ("plate_floor.066", "plate_floor.000").
    static std::string PlateName(int plateNumber);
    // The piece under a cell in piece mode; only level buttons 1, small trees and turrets look at
    // the floor holes around them.
    static FloorPiece PieceFor(const LevelCellGrid& grid, GridPoint cell);
};

}  // namespace hw
