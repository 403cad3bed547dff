#pragma once
// A flight with shots: the flight of FlightAbility, climbing at 3 units per second in the
// first tenth of the flight and coming down as fast in the last tenth, firing the base attack
// at its target every `attackPeriod` seconds while airborne, except in the last period.
//
// While flying the cooldown does not count down; each shot sets the real one. A flight too
// short for a shot leaves it parked until an AttackController passes the turn back. Only the
// shots count as attacking: each holds the attacker for the duration from its own start, the
// take-off does not.

#include "game/combat/FlightAbility.h"

namespace hw {

class FlyingAttackAbility : public FlightAbility {
public:
    static constexpr float ClimbSpeed = 3.0f;
    static constexpr float ClimbShare = 0.1f;

    void SetAttackPeriod(float seconds) { _attackPeriod = seconds; }

    void FlyingAttack();

protected:
    void Update() override;
    float ClimbRate() const override;
    void TakeOff() override;
    void Landing() override;

private:
    float _attackPeriod = 0.5f;
    // Time into the flight of the coming shot: the rule for the last period is checked
    // against the shot's own schedule, which the physics clock may trail by a step.
    float _nextShotTime = 0.0f;
};

}  // namespace hw
