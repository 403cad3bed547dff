#pragma once
// One cell of a level: what stands on it and its turn about the vertical axis.

#include "game/level/records/LevelObjectType.h"
#include "game/platform/JsonRecord.h"

namespace hw {

struct LevelCell {
    LevelObjectType type = LevelObjectType::None;  // None: an empty floor cell
    int rotation = 0;                              // degrees; the editor makes 0, 90, 180, 270

    bool operator==(const LevelCell&) const = default;

    // The chest types, which a level's hideActiveObjects hides under hatches.
    static bool IsChest(LevelObjectType type);
};

void to_json(Json& j, const LevelCell& cell);
void from_json(const Json& j, LevelCell& cell);

}  // namespace hw
