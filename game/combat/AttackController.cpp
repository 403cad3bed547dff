/*
 * Rotates through a list of abilities. Start selects the first, and Attack runs the current one,
 * then steps to the next unless the current one still has attacks left. IsReady and CanMove ask
 * whichever ability is current.
 */
#include "game/combat/AttackController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/AttackAbility.h"

namespace hw {

void AttackController::SetAbilities(const std::vector<AttackAbility*>& abilities) {
    _abilities.assign(abilities.begin(), abilities.end());
}

void AttackController::Start() {
    if (_abilities.empty()) {
        Log::Error("AttackController of '" + gameObject().Name() + "' has no abilities; it will not attack");
        return;
    }
    _currentAbilityInArray = 0;
    _currentAbility = _abilities[0];
    _hasMultipleAbilities = _abilities.size() > 1;
}

bool AttackController::IsReady() const { return _currentAbility && _currentAbility->IsReady(); }

// Without an ability the enemy is never ready but may still walk.
bool AttackController::CanMove() const { return !_currentAbility || _currentAbility->CanMove(); }

void AttackController::Attack(GameObject* target) {
    AttackAbility* current = _currentAbility.Get();
    if (!current) return;
    current->Attack(target);
    if (!_hasMultipleAbilities || current->MoreAttacksLeft()) return;
    // Taken before the switch, from the ability just used: cooldown 2 and duration 0.5 make the
    // next one wait 2.5 s.
    const float wait = current->GetDefaultCooldown() + current->GetDefaultDuration();
    _currentAbilityInArray = (_currentAbilityInArray + 1) % static_cast<int>(_abilities.size());
    _currentAbility = _abilities[static_cast<size_t>(_currentAbilityInArray)];
    if (_currentAbility) _currentAbility->SetCurrentCooldown(wait);
}

}  // namespace hw
