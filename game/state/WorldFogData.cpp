/*
 * Writes and reads the fog cells under one JSON key, world.
 */
#include "game/state/WorldFogData.h"

namespace hw {

void to_json(Json& j, const WorldFogData& fog) { WriteField(j, "world", fog.world); }

void from_json(const Json& j, WorldFogData& fog) { ReadField(j, "world", fog.world); }

}  // namespace hw
