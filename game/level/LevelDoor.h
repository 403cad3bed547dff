#pragma once
// One door of a room: its side and the state it starts in.

#include "game/level/Direction.h"
#include "game/level/DoorStatus.h"
#include "game/platform/JsonRecord.h"

namespace hw {

struct LevelDoor {
    Direction direction = Direction::None;
    DoorStatus status = DoorStatus::Opened;

    // Readers of level files start from an empty entry and fill it in.
    LevelDoor() = default;
    LevelDoor(Direction newDirection, DoorStatus newStatus) : direction(newDirection), status(newStatus) {}

    bool operator==(const LevelDoor&) const = default;

    // A door of no known side is dropped by the level that lists it.
    void Check(RecordCheck& check) { check.Known("status", status, IsKnown(status), DoorStatus::Opened); }

    // The stored form: these keys in this order.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("direction", self.direction);
        field("status", self.status);
    }
};

}  // namespace hw
