/*
 * Stores a grid point in JSON and reads it back under the same keys.
 */
#include "game/level/records/GridPoint.h"

namespace hw {

void to_json(Json& j, const GridPoint& point) {
    WriteField(j, "x", point.x);
    WriteField(j, "y", point.y);
}

void from_json(const Json& j, GridPoint& point) {
    ReadField(j, "x", point.x);
    ReadField(j, "y", point.y);
}

}  // namespace hw
