#pragma once
// A flight with shots: the attacker lifts off, flies to a random point of the room over the
// ability's duration and fires the base attack at its target every `attackPeriod` seconds
// while airborne, except in the last period of the flight. It climbs at 3 units per second
// in the first tenth of the flight and comes down as fast in the last tenth.
//
// While flying the cooldown is parked at 999 and does not count down; each shot sets the
// real one. A flight too short for a shot leaves it parked until an AttackController passes
// the turn back. Only the shots count as attacking: each holds the attacker for the
// duration from its own start, the take-off does not.
//
// Expects: a Rigidbody on the attacker (without gravity).

#include "engine/core/Ref.h"
#include "game/combat/AttackAbility.h"

namespace hw {

class Rigidbody;

class FlyingAttackAbility : public AttackAbility {
public:
    static constexpr float ClimbSpeed = 3.0f;
    static constexpr float ClimbShare = 0.1f;
    static constexpr float ParkedCooldown = 999.0f;

    void SetAttackPeriod(float seconds) { _attackPeriod = seconds; }

    void Attack(GameObject* target) override;
    using AttackAbility::Attack;
    void Jump();
    void FlyingAttack();
    void Finish();

    bool Active() const { return _active; }
    float FlyingDuration() const { return _flyingDuration; }
    Vec3 TargetPosition() const { return _targetPosition; }

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    float _flyingDuration = 0.0f;
    bool _active = false;
    float _attackPeriod = 0.5f;
    Ref<Rigidbody> _rb;
    Vec3 _targetPosition;
    float speed = 0.0f;
    // Time into the flight of the coming shot: the rule for the last period is checked
    // against the shot's own schedule, which the physics clock may trail by a step.
    float _nextShotTime = 0.0f;
};

}  // namespace hw
