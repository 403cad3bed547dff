#pragma once
// The hero's saved record: health and the weapons owned.

#include "game/platform/JsonRecord.h"

namespace hw {

struct PlayerData {
    // Far above what the game hands out (ten hearts and a few more), far below an overflow.
    static constexpr int MaxHealthLimit = 1000;
    static constexpr int WeaponTypes = 3;
    static constexpr int WeaponColors = 3;

    int Health = 10;
    int MaxHealth = 10;
    int SwordType = 0;   // 0: no sword
    int PistolType = 0;  // 0: no pistol
    int BombsType = 0;   // 0: bombs not unlocked
    int WeaponColor = 0; // 0 to 2

    bool operator==(const PlayerData&) const = default;

    // A stored record out of range: the default for that field; a hero who would start dead or
    // beyond his maximum starts with full health.
    void Check(RecordCheck& check) {
        check.Range("MaxHealth", MaxHealth, 1, MaxHealthLimit, 10);
        check.Range("Health", Health, 1, MaxHealth, MaxHealth);
        check.Range("SwordType", SwordType, 0, WeaponTypes, 0);
        check.Range("PistolType", PistolType, 0, WeaponTypes, 0);
        check.Range("BombsType", BombsType, 0, 1, 0);
        check.Range("WeaponColor", WeaponColor, 0, WeaponColors - 1, 0);
    }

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
