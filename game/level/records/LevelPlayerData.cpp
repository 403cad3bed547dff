/*
 * Stores the record's cells in JSON and reads them back under the same key.
 */
#include "game/level/records/LevelPlayerData.h"

namespace hw {

void to_json(Json& j, const LevelPlayerData& record) { WriteField(j, "cells", record.cells); }

void from_json(const Json& j, LevelPlayerData& record) { ReadField(j, "cells", record.cells); }

}  // namespace hw
