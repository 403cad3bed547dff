/*
 * Start links the enemy's parts and registers it as its health's delegate, which is how a fatal
 * hit reaches OnDeath. Each frame then either looks for a missing hero or lets the attack
 * controller's readiness and the current ability decide between attacking, stopping and moving.
 */
#include "game/combat/EnemyController.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/combat/AttackAbility.h"
#include "game/combat/AttackController.h"
#include "game/combat/CombatParts.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/MoveController.h"
#include "game/combat/RotateToTarget.h"

namespace hw {

void EnemyController::Start() {
    _moveController.Reset(GetComponent<MoveController>());
    _attackController.Reset(GetComponent<AttackController>());
    if (!_attackController) Log::Error("Enemy '" + gameObject().Name() + "' has no AttackController; it never attacks");
    FindPlayer();
    if (auto* health = GetComponent<DamageableObject>()) health->SetDelegate(this);
}

void EnemyController::FindPlayer() {
    GameObject* hero = gameObject().GetScene().FindWithTag("Player");
    if (!hero) return;
    _playerTransform.Reset(hero);
    // The aim and the mover hold targets of their own, so a hero found later must be passed to
    // both again.
    if (auto* rotate = GetComponent<RotateToTarget>()) rotate->SetTarget(hero);
    if (_moveController) _moveController->SetTarget(hero);
}

void EnemyController::Update() {
    // Covers a hero who was not there at Start as well as one who has gone since; attacking
    // resumes on the frame after one is found.
    if (!_playerTransform) {
        FindPlayer();
        return;
    }
    if (!_attackController || !_attackController->CurrentAbility()) return;
    if (_attackController->IsReady()) {
        _attackController->Attack(_playerTransform.Get());
        // The turn may have passed to the next ability: ask the one now current.
        if (_moveController && !_attackController->CurrentAbility()->CanMove()) _moveController->StopMove();
    } else if (_moveController && _attackController->CurrentAbility()->CanMove()) {
        // Reached only while the attack is not ready, so movement halted by an ability resumes
        // here once the current one allows it.
        _moveController->StartMove();
    }
}

void EnemyController::OnDeath() {
    // Keeps the room's count right if the death is reported more than once.
    if (_dead) return;
    _dead = true;
    if (auto* room = gameObject().GetScene().FindObjectOfType<EnemyDeathListener>()) room->EnemyDead();
    Destroy(&gameObject());
}

}  // namespace hw
