/*
 * Spawns a feed projectile and aims it, returning null if the copy or its projectile component is
 * missing.
 */
#include "game/puzzle/ThrowFishFeedAbility.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/combat/BulletController.h"

namespace hw {

GameObject* ThrowFishFeedAbility::Throw(const Vec3& fromPosition, const Vec3& toPosition) {
    GameObject* feed = Instantiate(_feedTemplate, fromPosition, Quat::Identity());
    if (!feed) return nullptr;
    auto* projectile = feed->GetComponent<BulletController>();
    if (!projectile) {
        Log::Error("Feed template '" + _feedTemplate + "' has no projectile; nothing is thrown");
        // The copy is already in the scene by now, so it has to be removed before failure is
        // returned.
        Destroy(feed);
        return nullptr;
    }
    projectile->SetTargetPosition(toPosition);
    // Overrides whatever distance limit the template's projectile came with.
    projectile->MaxDistance = MaxDistance;
    return feed;
}

}  // namespace hw
