#include "game/combat/FlyingAttackAbility.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/AttackerMoves.h"

namespace hw {

namespace {
// Schedules that land within this of the flight's end count as at the end.
constexpr float ScheduleTolerance = 1e-3f;
}  // namespace

void FlyingAttackAbility::Attack(GameObject* target) {
    _currentCooldown = ParkedCooldown;
    _currentTarget.Reset(target);
    _targetPosition = AttackerMoves::RandomLandingPoint();
    Jump();
}

void FlyingAttackAbility::Jump() {
    Log::Info("Start flying!");
    if (!_rb) _rb.Reset(GetComponent<Rigidbody>());
    _flyingDuration = 0.0f;
    _active = true;
    speed = AttackerMoves::LevelSpeed(transform().Position(), _targetPosition, _duration);
    _nextShotTime = _attackPeriod;
    Invoke("Finish", _duration, [this] { Finish(); });
    if (_attackPeriod > 0.0f)
        InvokeRepeating("FlyingAttack", _attackPeriod, _attackPeriod, [this] { FlyingAttack(); });
}

void FlyingAttackAbility::Update() {
    if (!_active && _currentCooldown > 0.0f) _currentCooldown -= Time::DeltaTime();
}

void FlyingAttackAbility::FixedUpdate() {
    const float step = Time::FixedDeltaTime();
    if (_flyingDuration < _duration) _flyingDuration += step;
    if (_currentDuration < _duration) _currentDuration += step;
    if (!_active) return;
    const Vec3 own = transform().Position();
    Vec3 next = Vec3::MoveTowards(own, {_targetPosition.x, own.y, _targetPosition.z}, speed * step);
    if (_flyingDuration < ClimbShare * _duration)
        next.y = own.y + ClimbSpeed * step;
    else if (_flyingDuration > (1.0f - ClimbShare) * _duration)
        next.y = std::max(own.y - ClimbSpeed * step, 0.0f);
    AttackerMoves::MoveTo(transform(), _rb.Get(), next);
}

void FlyingAttackAbility::FlyingAttack() {
    const float shotTime = _nextShotTime;
    _nextShotTime += _attackPeriod;
    if (_active && _duration > shotTime + _attackPeriod + ScheduleTolerance) AttackAbility::Attack(_currentTarget.Get());
}

void FlyingAttackAbility::Finish() {
    Log::Info("Stop flying!");
    CancelInvoke("FlyingAttack");
    _active = false;
    _currentTarget.Reset();
}

}  // namespace hw
