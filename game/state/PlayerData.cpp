/*
 * Maps the hero's record to and from JSON field by field, with the member names as keys. Both
 * functions must use the same keys, or a saved value is not found again; ranges are checked
 * separately, in PlayerData::Check.
 */
#include "game/state/PlayerData.h"

namespace hw {

void to_json(Json& j, const PlayerData& player) {
    WriteField(j, "Health", player.Health);
    WriteField(j, "MaxHealth", player.MaxHealth);
    WriteField(j, "SwordType", player.SwordType);
    WriteField(j, "PistolType", player.PistolType);
    WriteField(j, "BombsType", player.BombsType);
    WriteField(j, "WeaponColor", player.WeaponColor);
}

void from_json(const Json& j, PlayerData& player) {
    ReadField(j, "Health", player.Health);
    ReadField(j, "MaxHealth", player.MaxHealth);
    ReadField(j, "SwordType", player.SwordType);
    ReadField(j, "PistolType", player.PistolType);
    ReadField(j, "BombsType", player.BombsType);
    ReadField(j, "WeaponColor", player.WeaponColor);
}

}  // namespace hw
