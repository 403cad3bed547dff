#pragma once
// The fog of war: which world-grid cells the map shows, index x * 8 + y.

#include <array>

#include "game/platform/JsonRecord.h"

namespace hw {

struct WorldFogData {
    std::array<bool, 96> world{};  // true: revealed
};

void to_json(Json& j, const WorldFogData& fog);
void from_json(const Json& j, WorldFogData& fog);

}  // namespace hw
