#pragma once
// Where a room's doors stand, where they lead and where the hero arrives, by size type.
// Positions are room coordinates (the room centred on the origin, y up), angles are yaw.

#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "game/level/Direction.h"
#include "game/level/GridPoint.h"
#include "game/level/LevelSizeType.h"

namespace hw {

struct DoorPlace {
    Vec3 position;
    float yaw = 0;
};

class RoomLayout {
public:
    // The walls stand round the cells, this thick. A door place stands on their outer face
    // (half a cell out from the room's edge) with its local +z looking into the room, so its
    // pieces fill local z 0 to WallThickness to sit flush with the walls.
    static constexpr float WallThickness = 0.5f;

    // The sides in the order the builder handles door objects and special doors.
    static constexpr std::array<Direction, 4> BuildOrder{Direction::Up, Direction::Down, Direction::Right,
                                                         Direction::Left};
    // The order in which doors are set up and join the room controller's list.
    static constexpr std::array<Direction, 4> SetupOrder{Direction::Up, Direction::Right, Direction::Down,
                                                         Direction::Left};

    // The door place on a side; none for a side that the size type has no door on.
    static std::optional<DoorPlace> DoorPlaceFor(LevelSizeType size, Direction side, int width, int height);
    // (a, b): how far from the centre the hero arrives beside a door, along x and z.
    static Vec2 SpawnOffset(LevelSizeType size);
    // The room behind a side's door, relative to the current room's own cell.
    static GridPoint DestinationOffset(LevelSizeType size, Direction side);
    // The hero's arrival point before landing, for a non-zero transition (each component is
    // clamped to -1..1); none for a zero transition, which arrives at the spawn point.
    static std::optional<Vec3> ArrivalPoint(LevelSizeType size, GridPoint transition);
    // The yaw that turns the hero from the door towards the room's centre: the signed angle
    // from (0, 0, -1) to the position, about up.
    static float FacingYaw(const Vec3& position);
    // The side of the current room that a special door to `other` sits on.
    static Direction SideTowards(GridPoint current, GridPoint other);
};

}  // namespace hw
