#include "game/combat/BombTimerBulletController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/combat/DamageableObject.h"
#include "game/room/UsableObjectController.h"

namespace hw {

void BombTimerBulletController::Explode(const Vec3& position) {
    if (_explosionRange > 0.0f) {
        Scene& scene = ActiveScene();
        for (DamageableObject* health : scene.FindObjectsOfType<DamageableObject>()) {
            if (Vec3::Distance(health->transform().Position(), position) > _explosionRange) continue;
            health->SetDamage(health->gameObject().CompareTag(FriendlyTag) ? SelfDamage : Damage);
        }
        // Bomb doors open wherever the bomb went off in the room.
        for (UsableObjectController* usable : scene.FindObjectsOfType<UsableObjectController>())
            if (usable->Type == LevelObjectType::LockedBombDoor) usable->ExplodeDoor();
    }
    SpawnImpact(position);
    Remove();
}

}  // namespace hw
