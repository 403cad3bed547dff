#pragma once
// The hero's saved record: health and the weapons owned.

#include "game/platform/JsonRecord.h"

namespace hw {

struct PlayerData {
    int Health = 10;
    int MaxHealth = 10;
    int SwordType = 0;   // 0: no sword
    int PistolType = 0;  // 0: no pistol
    int BombsType = 0;   // 0: bombs not unlocked
    int WeaponColor = 0; // 0 to 2

    bool operator==(const PlayerData&) const = default;
};

void to_json(Json& j, const PlayerData& player);
void from_json(const Json& j, PlayerData& player);

}  // namespace hw
