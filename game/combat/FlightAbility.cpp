/*
 * Attack picks a landing point and Jump starts the clock, the speed and the timer for Finish.
 * FixedUpdate then moves the body step by step until Finish hands it back to gravity. Subclasses
 * join in through TakeOff, ClimbRate and Landing.
 */
#include "game/combat/FlightAbility.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/AttackerMoves.h"

namespace hw {

void FlightAbility::Attack(GameObject* target) {
    _currentCooldown = ParkedCooldown;
    _currentTarget.Reset(target);
    _targetPosition = AttackerMoves::RandomLandingPoint();
    Jump();
}

void FlightAbility::Jump() {
    Log::Info("Start flying!");
    if (!_rb) _rb.Reset(GetComponent<Rigidbody>());
    _flyingDuration = 0.0f;
    _active = true;
    speed = AttackerMoves::LevelSpeed(transform().Position(), _targetPosition, _duration);
    Invoke("Finish", _duration, [this] { Finish(); });
    TakeOff();
}

void FlightAbility::FixedUpdate() {
    const float step = Time::FixedDeltaTime();
    if (_flyingDuration < _duration) _flyingDuration += step;
    if (_currentDuration < _duration) _currentDuration += step;
    if (!_active) return;
    const Vec3 own = transform().Position();
    // The target takes the current height, so this moves only level and height is left to the
    // climb rate below.
    Vec3 next = Vec3::MoveTowards(own, {_targetPosition.x, own.y, _targetPosition.z}, speed * step);
    const float climb = ClimbRate();
    if (climb > 0.0f)
        next.y = own.y + climb * step;
    else if (climb < 0.0f)
        next.y = std::max(own.y + climb * step, 0.0f);
    AttackerMoves::FlyTo(transform(), _rb.Get(), next);
}

void FlightAbility::Finish() {
    Log::Info("Stop flying!");
    // Subclasses end their own schedules here, while the flight still counts as active and the
    // target is still set.
    Landing();
    _active = false;
    _currentTarget.Reset();
    AttackerMoves::Land(_rb.Get());
}

}  // namespace hw
