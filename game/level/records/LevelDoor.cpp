/*
 * Stores a door's side and starting state in JSON and reads them back under the same keys.
 */
#include "game/level/records/LevelDoor.h"

namespace hw {

void to_json(Json& j, const LevelDoor& door) {
    WriteField(j, "direction", door.direction);
    WriteField(j, "status", door.status);
}

void from_json(const Json& j, LevelDoor& door) {
    ReadField(j, "direction", door.direction);
    ReadField(j, "status", door.status);
}

}  // namespace hw
