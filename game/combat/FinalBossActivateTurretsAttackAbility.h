#pragma once
// The final boss's flight with turret support: the flight of FlightAbility, climbing at 1 unit
// per second for the first half of the flight and coming down as fast for the second. At
// 0.3 s every hidden turret of the scene rises (and is armed 1.5 s later); at D - 0.3 s they
// all sink again. The boss itself neither animates nor fires, so the flight never counts as
// attacking. When the boss goes, the turrets sink with it.
//
// D is set per template and must exceed 0.6 s.

#include "game/combat/FlightAbility.h"

namespace hw {

class FinalBossActivateTurretsAttackAbility : public FlightAbility {
public:
    static constexpr float ClimbSpeed = 1.0f;
    static constexpr float TurretLead = 0.3f;

    void ActivateTurrets();
    void DeactivateTurrets();

protected:
    float ClimbRate() const override;
    void TakeOff() override;
    void OnDestroy() override;
};

}  // namespace hw
