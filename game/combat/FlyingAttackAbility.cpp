/*
 * Flies with a repeating shot timer that starts at take-off and is cancelled at landing; each shot
 * goes through the base attack, not the flight's own Attack, which would take off again.
 */
#include "game/combat/FlyingAttackAbility.h"

#include "engine/core/Time.h"

namespace hw {

namespace {
// Schedules that land within this of the flight's end count as at the end.
constexpr float ScheduleTolerance = 1e-3f;
}  // namespace

void FlyingAttackAbility::Update() {
    if (!_active && _currentCooldown > 0.0f) _currentCooldown -= Time::DeltaTime();
}

float FlyingAttackAbility::ClimbRate() const {
    // For a 5 s flight: up before 0.5 s, level until 4.5 s, then down.
    if (_flyingDuration < ClimbShare * _duration) return ClimbSpeed;
    if (_flyingDuration > (1.0f - ClimbShare) * _duration) return -ClimbSpeed;
    return 0.0f;
}

void FlyingAttackAbility::TakeOff() {
    _nextShotTime = _attackPeriod;
    if (_attackPeriod > 0.0f)
        InvokeRepeating("FlyingAttack", _attackPeriod, _attackPeriod, [this] { FlyingAttack(); });
}

void FlyingAttackAbility::FlyingAttack() {
    const float shotTime = _nextShotTime;
    _nextShotTime += _attackPeriod;
    // With a duration of 2 s and a period of 0.5 s, shots leave at 0.5 s and 1 s; the one at 1.5 s
    // is held back, since 2 does not exceed 2.001.
    if (_active && _duration > shotTime + _attackPeriod + ScheduleTolerance) AttackAbility::Attack(_currentTarget.Get());
}

void FlyingAttackAbility::Landing() { CancelInvoke("FlyingAttack"); }

}  // namespace hw
