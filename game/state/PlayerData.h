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

    // The stored form: these keys in this order.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Health", self.Health);
        field("MaxHealth", self.MaxHealth);
        field("SwordType", self.SwordType);
        field("PistolType", self.PistolType);
        field("BombsType", self.BombsType);
        field("WeaponColor", self.WeaponColor);
    }
};

}  // namespace hw
