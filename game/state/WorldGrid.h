#pragma once
// The fixed world: 12 columns by 8 rows of room numbers, indexed [x][y]. y grows towards the
// rows with lower numbers (y 7 holds rooms 1 to 12). Values above 9000 mark the second cell
// of a two-cell room; entering one moves onto the room's own cell.

#include <array>

#include "game/level/GridPoint.h"

namespace hw {

class WorldGrid {
public:
    static constexpr int Width = 12;
    static constexpr int Height = 8;
    static constexpr int CellCount = Width * Height;
    using Table = std::array<std::array<int, Height>, Width>;

    // A fresh copy of the table.
    static Table Values();
    static bool Contains(GridPoint cell);
    // The value at the cell; 0 (no room) outside the table.
    static int ValueAt(GridPoint cell);
    // The flattened index x * 8 + y used by the fog record and the world map file.
    static int FlatIndex(GridPoint cell) { return cell.x * Height + cell.y; }

    static bool IsSpecial(int value) { return value > 9000; }

    // Rooms lie on the grid and in the rows above it (y 8 to 10: rooms 101 to 104).
    static constexpr int MaxRoomY = 10;
    static bool IsRoomPosition(GridPoint room) {
        return room.x >= 0 && room.x < Width && room.y >= 0 && room.y <= MaxRoomY;
    }
    // The numbers rooms have: 1 to 96 on the grid, 101 to 104 above it.
    static bool IsRoomNumber(int number) { return (number >= 1 && number <= CellCount) || (number >= 101 && number <= 104); }
    // Where a special value sends the current room; (0, 0) for any other value.
    static GridPoint SpecialMove(int value);

    // The room number of a room's own cell, the rows above the grid included (104 over the
    // support room, else 101 to 103 by height); 0 for no room.
    static int RoomNumberAt(GridPoint cell);

    // Walking from one room into the cell `to`: the room the hero ends up in (the own cell of
    // a two-cell room) and the direction he entered it by, corrected for the diagonal step of
    // a wide room's Up door.
    struct Move {
        GridPoint room;
        GridPoint transition;
    };
    static Move Walk(GridPoint from, GridPoint to);
};

}  // namespace hw
