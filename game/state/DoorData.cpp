#include "game/state/DoorData.h"

namespace hw {

bool DoorData::Joins(GridPoint room1, GridPoint room2) const {
    return (roomsCoordinates[0] == room1 && roomsCoordinates[1] == room2) ||
           (roomsCoordinates[0] == room2 && roomsCoordinates[1] == room1);
}

void to_json(Json& j, const DoorData& door) {
    WriteField(j, "roomsCoordinates", door.roomsCoordinates);
    WriteField(j, "status", door.status);
}

void from_json(const Json& j, DoorData& door) {
    ReadField(j, "roomsCoordinates", door.roomsCoordinates);
    ReadField(j, "status", door.status);
}

}  // namespace hw
