/*
 * Adds burst counting to the base attack.
 */
#include "game/combat/MultiAttackAbility.h"

namespace hw {

void MultiAttackAbility::Setup() {
    AttackAbility::Setup();
    _multiAttacksLeft = _multiAttacksCount;
}

void MultiAttackAbility::Attack(GameObject* target) {
    AttackAbility::Attack(target);
    // With a count of 3 the counter runs 3, 2, 1 and back to 3. The base attack comes first, so
    // the short cooldown set below replaces its full one.
    const bool burstComplete = _multiAttacksLeft <= 1;
    --_multiAttacksLeft;
    if (burstComplete)
        _multiAttacksLeft = _multiAttacksCount;  // the full cooldown stands
    else
        _currentCooldown = _multiAttacksCooldown;
}

bool MultiAttackAbility::IsAttacking() const {
    return AttackAbility::IsAttacking() || _multiAttacksLeft != _multiAttacksCount;
}

bool MultiAttackAbility::CanMove() const { return _canMoveWhileAttacking || !IsAttacking(); }

}  // namespace hw
