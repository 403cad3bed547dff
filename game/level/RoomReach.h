#pragma once
// Where the hero can go inside one room, from its level file: which cells he can stand on,
// which of them hang together (walking, and with the rocket boots' jump over one missing
// cell), where each door lets him in and out, and which objects he can use or hit from where
// he stands. The world's lock-and-ability graph is built from these.

#include <array>
#include <optional>
#include <vector>

#include "game/level/GridPoint.h"
#include "game/level/LevelData.h"
#include "game/level/LevelObjectEffects.h"

namespace hw {

// What the hero brings into the room: a weapon breaks boxes, boots jump holes.
struct RoomMode {
    bool weapon = false;
    bool boots = false;
    int Index() const { return (weapon ? 1 : 0) + (boots ? 2 : 0); }
};

class RoomReach {
public:
    explicit RoomReach(const LevelData& level);

    const LevelData& Level() const { return _level; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Contains(GridPoint cell) const { return cell.x >= 0 && cell.x < _width && cell.y >= 0 && cell.y < _height; }

    // How the cell lets the hero pass: its object's walk, solid under a hidden active object,
    // and solid beside a wide object.
    CellWalk WalkAt(GridPoint cell) const;
    bool Standable(GridPoint cell, RoomMode mode) const;

    // The cell inside the room in front of a side's door; none where the size type has no door.
    std::optional<GridPoint> DoorCell(Direction side) const;
    // The cell the hero lands on after a move with this transition; a zero transition lands on
    // the spawn point (or the room's centre without one).
    GridPoint ArrivalCell(GridPoint transition) const;

    // The piece of floor the cell belongs to, -1 where the hero cannot stand.
    int ZoneOf(GridPoint cell, RoomMode mode) const;
    // The hero can stand on the object's cell or beside it within the zone.
    bool Touches(GridPoint objectCell, int zone, RoomMode mode) const;
    // The hero can shoot the object from the zone along a row or column with nothing solid
    // between (holes do not stop a shot).
    bool InLineOfFire(GridPoint objectCell, int zone, RoomMode mode) const;

    // Whether the hero, starting anywhere in `zones`, can roll the room's puzzle ball onto its
    // floor button: each strike (adjacent, or a shot along a clear row or column with the
    // pistol) rolls the ball away from him until the cell before the next solid one.
    bool BallPuzzleSolvable(const std::vector<int>& zones, RoomMode mode, bool pistol) const;

    // The cells of objects of a role, in build order (column by column).
    std::vector<GridPoint> CellsWith(ObjectRole role) const;
    bool Has(ObjectRole role) const { return !CellsWith(role).empty(); }
    LevelObjectType TypeAt(GridPoint cell) const { return _level.CellAt(cell).type; }
    // Whether the level hides this cell's object under a hatch until the room is cleared.
    bool HiddenUntilCleared(GridPoint cell) const;

private:
    const std::vector<int>& Zones(RoomMode mode) const;

    LevelData _level;
    int _width = 0;
    int _height = 0;
    std::vector<CellWalk> _walk;
    mutable std::array<std::optional<std::vector<int>>, 4> _zones;
};

}  // namespace hw
