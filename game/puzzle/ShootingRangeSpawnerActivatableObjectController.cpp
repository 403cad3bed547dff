/*
 * Places copies of a target template near the spawner, either on a matching activation number or
 * on a repeating timer.
 */
#include "game/puzzle/ShootingRangeSpawnerActivatableObjectController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace hw {

void ShootingRangeSpawnerActivatableObjectController::Activate(int number) {
    if (number == _number) SpawnTarget();
}

GameObject* ShootingRangeSpawnerActivatableObjectController::SpawnTarget() {
    // The offset is added along the world axes and does not turn with the spawner: from (10, 0, 0)
    // the target appears at (6, 0, 0) whatever the rotation.
    return Instantiate(_targetTemplate, transform().Position() + SpawnOffset, transform().Rotation());
}

void ShootingRangeSpawnerNonStop::Start() {
    InvokeRepeating("SpawnTarget", FirstDelay, RepeatInterval, [this] { SpawnTarget(); });
}

GameObject* ShootingRangeSpawnerNonStop::SpawnTarget() {
    return Instantiate(_targetTemplate, transform().Position() + NonStopOffset, transform().Rotation());
}

}  // namespace hw
