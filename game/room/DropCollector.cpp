#include "game/room/DropCollector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/combat/DamageableObject.h"
#include "game/room/DropItemController.h"
#include "game/room/MagnetizedObjectController.h"
#include "game/scenes/presentation/SoundController.h"
#include "game/state/GameData.h"

namespace hw {

namespace {
void AddCoins(int count) { GameData::SetData(DataKey::Coins, GameData::GetData(DataKey::Coins) + count); }
}  // namespace

void DropCollector::OnTriggerEnter(Collider& other) {
    GameObject& drop = other.gameObject();
    if (!drop.CompareTag("Drop")) return;
    auto* item = drop.GetComponentInParent<DropItemController>();
    auto* magnet = drop.GetComponentInParent<MagnetizedObjectController>();
    if (!item || !magnet) {
        Log::Error("Drop '" + drop.Name() + "' lacks a DropItemController or a MagnetizedObjectController; ignored");
        return;
    }
    // Two colliders of one drop may enter in the same step; it pays once.
    if (magnet->IsMagnetized()) return;
    magnet->MagnetTo(transform());

    switch (item->Type) {
        case DropItemType::Heal:
            // A heart cannot bring a dead hero back; only resurrection does.
            if (auto* health = gameObject().GetComponentInParent<DamageableObject>(); health && health->GetHealth() > 0.0f)
                health->Heal(1);
            SoundController::Instance().CollectHeal();
            break;
        case DropItemType::Coin:
            AddCoins(1);
            SoundController::Instance().CollectCoin();
            break;
        case DropItemType::BigCoin:
            AddCoins(BigCoinValue);
            SoundController::Instance().CollectCoin();
            break;
    }
}

}  // namespace hw
