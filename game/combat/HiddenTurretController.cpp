/*
 * Raises and sinks a turret by switching its animation flag and its children's aim and brain. Aim
 * comes on with the rise, while the brain waits for a delayed call, so Show and Hide must both
 * keep that call in mind.
 */
#include "game/combat/HiddenTurretController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/combat/EnemyController.h"
#include "game/combat/RotateToTarget.h"

namespace hw {

EnemyController* HiddenTurretController::Brain() const {
    return gameObject().GetComponentInChildren<EnemyController>(true);
}
RotateToTarget* HiddenTurretController::Aim() const { return gameObject().GetComponentInChildren<RotateToTarget>(true); }

void HiddenTurretController::SetFlag(bool activated) {
    if (auto* animator = GetComponent<Animator>()) animator->SetBool("activated", activated);
}

void HiddenTurretController::Show() {
    SetFlag(true);
    if (RotateToTarget* aim = Aim()) {
        // The brain that would hand the aim its target is still off until armed; a raised
        // turret must already follow the hero.
        if (!aim->Target()) aim->SetTarget(gameObject().GetScene().FindWithTag("Player"));
        aim->SetEnabled(true);
    }
    Invoke("ActivateTurrent", ArmingDelay, [this] { ActivateTurrent(); });
}

void HiddenTurretController::ActivateTurrent() {
    // From here on the brain's own updates choose when to attack.
    if (EnemyController* brain = Brain()) brain->SetEnabled(true);
}

void HiddenTurretController::Hide() {
    // Without this, a Show at 0 s and a Hide at 1 s would still switch the brain on at 1.5 s,
    // leaving a sunk turret firing.
    CancelInvoke("ActivateTurrent");
    SetFlag(false);
    if (EnemyController* brain = Brain()) brain->SetEnabled(false);
    // The aim keeps its target while disabled, so the next Show looks for the hero only if that
    // target is gone.
    if (RotateToTarget* aim = Aim()) aim->SetEnabled(false);
}

}  // namespace hw
