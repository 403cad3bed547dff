/*
 * Polls the attack ability on its object every frame and fires it, without a target, once ready.
 */
#include "game/combat/LaserController.h"

#include "engine/core/GameObject.h"
#include "game/combat/AttackAbility.h"

namespace hw {

void LaserController::Start() { _attackAbility.Reset(GetComponent<AttackAbility>()); }

void LaserController::Update() {
    if (_attackAbility && _attackAbility->IsReady()) _attackAbility->Attack(nullptr);
}

}  // namespace hw
