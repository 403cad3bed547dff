#pragma once
// The autoplay's picture of the room on screen: its cells from the level file, what stands in
// each of them now (a look at the scene's physics, as a player looks at the screen), and a path
// search over them with the rocket boots' jump over one missing cell.
//
// Cell (x, z) of a W by H room has its centre at (x + 0.5 - W / 2, 0, z + 0.5 - H / 2).

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "game/level/Direction.h"
#include "game/level/GridPoint.h"
#include "game/level/LevelData.h"
#include "game/level/RoomReach.h"

namespace hw {
class GameObject;
class PhysicsWorld;
}  // namespace hw

namespace hw::autoplay {

enum class Ground : std::uint8_t {
    Free,       // floor to walk on
    Breakable,  // a box: a strike breaks it
    Blocked,    // something solid stands there
    Hole,       // no floor: only a jump crosses it
};

// One step of a path: the cell to go to, and whether it is reached by a jump over the hole
// before it.
struct PathStep {
    GridPoint cell;
    bool jump = false;
};

class RoomMap {
public:
    explicit RoomMap(const LevelData& level);

    int Width() const { return _reach.Width(); }
    int Height() const { return _reach.Height(); }
    bool Contains(GridPoint cell) const { return _reach.Contains(cell); }
    const RoomReach& Reach() const { return _reach; }
    const LevelData& Level() const { return _reach.Level(); }

    Vec3 CenterOf(GridPoint cell) const;
    // The cell a position lies in, the nearest one for a position outside the room.
    GridPoint CellOf(const Vec3& position) const;

    Ground At(GridPoint cell) const;
    void Set(GridPoint cell, Ground ground);
    bool Walkable(GridPoint cell) const { return At(cell) == Ground::Free; }

    // What stands in every cell now: no floor under its centre is a hole, a solid collider
    // at the hero's height (fighters, drops, shots and the hero himself aside) is in the way,
    // a box breakable. Queries only; the scene is not touched.
    void Survey(PhysicsWorld& physics, const GameObject* hero);

    // The cheapest way from `from` to the nearest cell that `goal` accepts, as the cells to go
    // through (not `from` itself); none when no such cell can be reached. Diagonal steps need
    // both cells beside them free. With `boots`, a straight jump crosses one hole; with
    // `breakBoxes`, boxes may be walked into (the walker strikes them), at a price.
    // `avoid` names cells to keep out of (where the hero got stuck).
    std::optional<std::vector<PathStep>> Path(GridPoint from, const std::function<bool(GridPoint)>& goal, bool boots,
                                              bool breakBoxes,
                                              const std::function<bool(GridPoint)>& avoid = nullptr) const;

    // Whether a hero of this radius walks straight from a to b without touching a cell that
    // is not free.
    bool StraightWay(const Vec3& a, const Vec3& b, float radius) const;

    // Whether a shot flies from a to b: nothing solid on the way (holes do not stop it).
    bool ClearShot(const Vec3& a, const Vec3& b) const;

    // The cell inside the room in front of a side's door; none where the room has no door there.
    std::optional<GridPoint> DoorCell(Direction side) const { return _reach.DoorCell(side); }

private:
    std::size_t Index(GridPoint cell) const { return static_cast<std::size_t>(cell.x * Height() + cell.y); }

    RoomReach _reach;
    std::vector<Ground> _ground;
};

}  // namespace hw::autoplay
