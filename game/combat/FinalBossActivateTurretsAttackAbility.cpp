/*
 * Adds a climb profile and two timed calls to the shared flight, which raise and sink all the
 * scene's hidden turrets.
 */
#include "game/combat/FinalBossActivateTurretsAttackAbility.h"

#include "engine/core/Scene.h"
#include "game/combat/HiddenTurretController.h"

namespace hw {

float FinalBossActivateTurretsAttackAbility::ClimbRate() const {
    // With a duration of 4 s it climbs until 2 s, then sinks.
    return _flyingDuration < 0.5f * _duration ? ClimbSpeed : -ClimbSpeed;
}

void FinalBossActivateTurretsAttackAbility::TakeOff() {
    Invoke("ActivateTurrets", TurretLead, [this] { ActivateTurrets(); });
    // For 4 s this falls at 3.7 s. The turrets are looked up again then, not remembered from the
    // rise.
    Invoke("DeactivateTurrets", _duration - TurretLead, [this] { DeactivateTurrets(); });
}

void FinalBossActivateTurretsAttackAbility::ActivateTurrets() {
    for (HiddenTurretController* turret : gameObject().GetScene().FindObjectsOfType<HiddenTurretController>())
        turret->Show();
}

void FinalBossActivateTurretsAttackAbility::DeactivateTurrets() {
    for (HiddenTurretController* turret : gameObject().GetScene().FindObjectsOfType<HiddenTurretController>())
        turret->Hide();
}

// A boss that goes in mid-flight may not reach the scheduled sinking; hiding turrets that are
// already down is harmless to their state.
void FinalBossActivateTurretsAttackAbility::OnDestroy() { DeactivateTurrets(); }

}  // namespace hw
