#include "game/combat/FinalBossActivateTurretsAttackAbility.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/AttackerMoves.h"
#include "game/combat/HiddenTurretController.h"

namespace hw {

void FinalBossActivateTurretsAttackAbility::Attack(GameObject* target) {
    _currentCooldown = ParkedCooldown;
    _currentTarget.Reset(target);
    _targetPosition = AttackerMoves::RandomLandingPoint();
    Jump();
}

void FinalBossActivateTurretsAttackAbility::Jump() {
    Log::Info("Start flying!");
    if (!_rb) _rb.Reset(GetComponent<Rigidbody>());
    _flyingDuration = 0.0f;
    _active = true;
    speed = AttackerMoves::LevelSpeed(transform().Position(), _targetPosition, _duration);
    Invoke("Finish", _duration, [this] { Finish(); });
    Invoke("ActivateTurrets", TurretLead, [this] { ActivateTurrets(); });
    Invoke("DeactivateTurrets", _duration - TurretLead, [this] { DeactivateTurrets(); });
}

void FinalBossActivateTurretsAttackAbility::FixedUpdate() {
    const float step = Time::FixedDeltaTime();
    if (_flyingDuration < _duration) _flyingDuration += step;
    if (_currentDuration < _duration) _currentDuration += step;
    if (!_active) return;
    const Vec3 own = transform().Position();
    Vec3 next = Vec3::MoveTowards(own, {_targetPosition.x, own.y, _targetPosition.z}, speed * step);
    if (_flyingDuration < 0.5f * _duration)
        next.y = own.y + ClimbSpeed * step;
    else
        next.y = std::max(own.y - ClimbSpeed * step, 0.0f);
    AttackerMoves::MoveTo(transform(), _rb.Get(), next);
}

void FinalBossActivateTurretsAttackAbility::ActivateTurrets() {
    for (HiddenTurretController* turret : gameObject().GetScene().FindObjectsOfType<HiddenTurretController>())
        turret->Show();
}

void FinalBossActivateTurretsAttackAbility::DeactivateTurrets() {
    for (HiddenTurretController* turret : gameObject().GetScene().FindObjectsOfType<HiddenTurretController>())
        turret->Hide();
}

void FinalBossActivateTurretsAttackAbility::Finish() {
    Log::Info("Stop flying!");
    _active = false;
    _currentTarget.Reset();
}

void FinalBossActivateTurretsAttackAbility::OnDestroy() { DeactivateTurrets(); }

}  // namespace hw
