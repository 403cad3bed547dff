/*
 * Matches a door against a pair of rooms, taking (A, B) and (B, A) as the same door.
 */
#include "game/state/DoorData.h"

namespace hw {

bool DoorData::Joins(GridPoint room1, GridPoint room2) const {
    return (roomsCoordinates[0] == room1 && roomsCoordinates[1] == room2) ||
           (roomsCoordinates[0] == room2 && roomsCoordinates[1] == room1);
}

}  // namespace hw
