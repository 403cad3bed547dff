/*
 * Adds up frame time and destroys its object once the sum reaches DeathTimer.
 */
#include "game/combat/DestroyByTime.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace hw {

void DestroyByTime::Update() {
    timer += Time::DeltaTime();
    if (DeathTimer <= timer) Destroy(&gameObject());
}

}  // namespace hw
