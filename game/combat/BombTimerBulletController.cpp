/*
 * Replaces the plain explosion with one that hurts both sides by different amounts and tells the
 * room's bomb locks, before the impact effect and the bomb's removal.
 */
#include "game/combat/BombTimerBulletController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/combat/CombatParts.h"
#include "game/combat/DamageableObject.h"

namespace hw {

void BombTimerBulletController::Explode(const Vec3& position) {
    // With a range of 0 the bomb hurts nothing and opens no lock.
    if (_explosionRange > 0.0f) {
        Scene& scene = ActiveScene();
        for (DamageableObject* health : scene.FindObjectsOfType<DamageableObject>()) {
            if (Vec3::Distance(health->transform().Position(), position) > _explosionRange) continue;
            health->SetDamage(health->gameObject().CompareTag(FriendlyTag) ? SelfDamage : Damage);
        }
        // Bomb doors open wherever the bomb went off in the room.
        for (BombLock* lock : scene.FindObjectsOfType<BombLock>()) lock->BombExploded();
    }
    SpawnImpact(position);
    Remove();
}

}  // namespace hw
