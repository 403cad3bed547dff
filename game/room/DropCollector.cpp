/*
 * Turns a touched drop into health or coins. The trigger handler filters by tag, finds the drop's
 * two components on the collider's object or its parents, starts the pull and then pays by item
 * type. Payment does not wait for the drop to arrive, so the flight afterwards is only for show.
 */
#include "game/room/DropCollector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/combat/DamageableObject.h"
#include "game/display/FloatingPopups.h"
#include "game/presentation/SoundController.h"
#include "game/room/DropItemController.h"
#include "game/room/MagnetizedObjectController.h"
#include "game/state/GameData.h"

namespace hw {

namespace {
// Reads the stored total and writes back the sum, so 12 coins and a big coin give 17.
void AddCoins(int count) { GameData::SetData(DataKey::Coins, GameData::GetData(DataKey::Coins) + count); }

// What was gained pops up over the hero's head.
void PopOver(const Transform& collector, const std::string& text, Color color) {
    FloatingPopups::Pop(collector.Position() + Vec3{0, 1.9f, 0}, text, color);
}
const Color Gold{1.0f, 0.84f, 0.3f, 1};
}  // namespace

void DropCollector::OnTriggerEnter(Collider& other) {
    GameObject& drop = other.gameObject();
    if (!drop.CompareTag("Drop")) return;
    auto* item = drop.GetComponentInParent<DropItemController>();
    auto* magnet = drop.GetComponentInParent<MagnetizedObjectController>();
    // Both parts are required: without the magnet there is no mark that the drop was already paid,
    // and without the item no type to pay by.
    if (!item || !magnet) {
        Log::Error("Drop '" + drop.Name() + "' lacks a DropItemController or a MagnetizedObjectController; ignored");
        return;
    }
    // Two colliders of one drop may enter in the same step; it pays once.
    if (magnet->IsMagnetized()) return;
    // Comes before the payout so that a second collider of the same drop meets the check above and
    // turns back.
    magnet->MagnetTo(transform());

    switch (item->Type) {
        case DropItemType::Heal:
            // A heart cannot bring a dead hero back; only resurrection does.
            if (auto* health = gameObject().GetComponentInParent<DamageableObject>(); health && health->GetHealth() > 0.0f)
                health->Heal(1);
            SoundController::Instance().CollectHeal();
            PopOver(transform(), "+1", {1.0f, 0.45f, 0.55f, 1});
            break;
        case DropItemType::Coin:
            AddCoins(1);
            SoundController::Instance().CollectCoin();
            PopOver(transform(), "+1", Gold);
            break;
        case DropItemType::BigCoin:
            AddCoins(BigCoinValue);
            SoundController::Instance().CollectCoin();
            // The text is built from the same constant as the payout, so the two cannot drift
            // apart.
            PopOver(transform(), "+" + std::to_string(BigCoinValue), Gold);
            break;
    }
}

}  // namespace hw
