/*
 * Reads the stored player record, replaces its two health fields from the live component and
 * writes it back; 7.9 points are stored as 7.
 */
#include "game/combat/PlayerSaver.h"

#include "engine/core/GameObject.h"
#include "game/combat/DamageableObject.h"
#include "game/state/GameData.h"

namespace hw {

void PlayerSaver::Save() {
    auto* health = GetComponent<DamageableObject>();
    if (!health) return;
    PlayerData player = GameData::GetPlayer();
    player.Health = static_cast<int>(health->GetHealth());
    player.MaxHealth = health->GetMaxHealth();
    GameData::SavePlayer(player);
}

}  // namespace hw
