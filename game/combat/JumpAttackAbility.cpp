/*
 * Carries an attacker through a timed leap and strikes when the time is up. Attack fixes the
 * landing spot and calls Jump, which works out the flight time and schedules Finish. Until Finish
 * runs, FixedUpdate moves the body and Update holds back the base class's frame update. The flag
 * _active marks this phase.
 */
#include "game/combat/JumpAttackAbility.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/AttackerMoves.h"
#include "game/combat/CombatRay.h"

namespace hw {

void JumpAttackAbility::Attack(GameObject* target) {
    _currentCooldown = ParkedCooldown;
    const Vec3 at = target ? target->transform().Position() : transform().Position();
    _targetPosition = {at.x, 0.0f, at.z};
    Log::Info("Pos = " + std::to_string(_targetPosition.x) + ", " + std::to_string(_targetPosition.z));
    Jump();
}

void JumpAttackAbility::Jump() {
    Log::Info("Start jump!");
    if (!_rb) _rb.Reset(GetComponent<Rigidbody>());
    _currentDuration = 0.0f;
    _active = true;
    // At 6 units per second a spot 3 units away gives 0.5 s: a climb for 0.25 s, about 0.5 units
    // up, then the descent.
    _duration = AttackerMoves::LevelDistance(transform().Position(), _targetPosition) / speed;
    Log::Info("Duration = " + std::to_string(_duration));
    Invoke("Finish", _duration, [this] { Finish(); });
}

void JumpAttackAbility::Update() {
    if (!_active) AttackAbility::Update();
}

void JumpAttackAbility::FixedUpdate() {
    AttackAbility::FixedUpdate();
    if (!_active) return;
    const float step = Time::FixedDeltaTime();
    const Vec3 own = transform().Position();
    const Vec3 landing{_targetPosition.x, own.y, _targetPosition.z};
    Vec3 next = Vec3::MoveTowards(own, landing, speed * step);
    RaycastHit hit;
    if (CombatRay::Cast(gameObject(), own + Vec3::Up() * WallLookHeight, landing - own, WallLookAhead,
                        CombatRay::Obstacles(gameObject()), hit)) {
        next.x = own.x;
        next.z = own.z;
    }
    if (_currentDuration < 0.5f * _duration)
        next.y = own.y + ClimbSpeed * step;
    else
        next.y = std::max(own.y - ClimbSpeed * step, 0.0f);
    AttackerMoves::FlyTo(transform(), _rb.Get(), next);
}

void JumpAttackAbility::Finish() {
    // The qualified call matters: a plain Attack would run this class's override and start another
    // leap.
    AttackAbility::Attack(nullptr);
    Log::Info("Stop jump!");
    _active = false;
    AttackerMoves::Land(_rb.Get());
}

}  // namespace hw
