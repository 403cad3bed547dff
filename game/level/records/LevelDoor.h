#pragma once
// One door of a room: its side and the state it starts in.

#include "game/level/records/Direction.h"
#include "game/level/records/DoorStatus.h"
#include "game/platform/JsonRecord.h"

namespace hw {

struct LevelDoor {
    Direction direction = Direction::None;
    DoorStatus status = DoorStatus::Opened;

    // Readers of level files start from an empty entry and fill it in.
    LevelDoor() = default;
    LevelDoor(Direction newDirection, DoorStatus newStatus) : direction(newDirection), status(newStatus) {}

    bool operator==(const LevelDoor&) const = default;
};

void to_json(Json& j, const LevelDoor& door);
void from_json(const Json& j, LevelDoor& door);

}  // namespace hw
