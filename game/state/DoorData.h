#pragma once
// A door whose lock belongs to the world rather than to one room's level file: the rooms on
// its two sides and its status. Opened means the saved lock is no longer needed.

#include <array>

#include "game/level/DoorStatus.h"
#include "game/level/GridPoint.h"
#include "game/platform/JsonRecord.h"

namespace hw {

struct DoorData {
    std::array<GridPoint, 2> roomsCoordinates{};
    DoorStatus status = DoorStatus::Opened;

    DoorData() = default;
    DoorData(GridPoint roomA, GridPoint roomB, DoorStatus doorStatus)
        : roomsCoordinates{roomA, roomB}, status(doorStatus) {}

    // Whether the door joins these two rooms, in either order.
    bool Joins(GridPoint room1, GridPoint room2) const;

    bool operator==(const DoorData&) const = default;

    // A door between rooms that do not exist is dropped by the world record.
    void Check(RecordCheck& check) { check.Known("status", status, IsKnown(status), DoorStatus::Opened); }

    // The stored form: these keys in this order.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("roomsCoordinates", self.roomsCoordinates);
        field("status", self.status);
    }
};

}  // namespace hw
