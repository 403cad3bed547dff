/*
 * Holds health from setup through damage and healing to death. Changes of health go on to the
 * status bar, and the floating bar is built by the first update that finds the health below the
 * maximum. Death hands out loot and remains while the object still exists, and only then destroys
 * it or passes the decision to the delegate.
 */
#include "game/combat/DamageableObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/combat/CombatParts.h"
#include "game/combat/SpawnOnDestroy.h"
#include "game/display/StatusBar.h"
#include "game/presentation/SoundController.h"

namespace hw {

void DamageableObject::SetDelegate(IDamageableObjectDelegate* owner) {
    _delegate = owner;
    // The cast gives null for a plain delegate and for no owner at all. The flag keeps these apart
    // from a component that has since gone, whose raw pointer Delegate() must not hand out.
    auto* component = dynamic_cast<Component*>(owner);
    _delegateIsComponent = component != nullptr;
    _delegateComponent.Reset(component);
}

IDamageableObjectDelegate* DamageableObject::Delegate() const {
    if (_delegateIsComponent && !_delegateComponent) return nullptr;
    return _delegate;
}

void DamageableObject::Start() {
    // An owner may have called Setup before this runs; its values must not be overwritten by the
    // full maximum.
    if (!_isAlreadySetup) Setup(static_cast<float>(_maxHealth), _maxHealth);
}

void DamageableObject::Setup(float health, int maxHealth) {
    _maxHealth = maxHealth;
    _health = health;
    // A second Setup (the owner's, after the automatic one) keeps the one floating bar.
    _isAlreadySetup = true;
    if (_statusBar)
        _statusBar->SetInitialValue(_health, _maxHealth);
    else
        CreateFloatingBarOnceHurt();
}

void DamageableObject::CreateFloatingBarOnceHurt() {
    // Unhurt, the floating bar shows nothing: a room of fresh enemies builds none.
    const bool unhurt = _maxHealth > 0 && _health >= static_cast<float>(_maxHealth);
    if (_floatingBarBuilt || _healthBarTemplate.empty() || unhurt) return;
    // Set before the attempt, so a template that yields no bar is not tried again at every later
    // hit.
    _floatingBarBuilt = true;
    GameObject* bar = Instantiate(_healthBarTemplate, &transform());
    if (!bar) return;
    bar->transform().Translate(Vec3::Up() * _healthBarAdditionalHeight);
    _statusBar.Reset(bar->GetComponentInChildren<StatusBar>());
    if (_statusBar) _statusBar->SetInitialValue(_health, _maxHealth);
}

void DamageableObject::SetStatusBar(StatusBar* newStatusBar) {
    _statusBar.Reset(newStatusBar);
    if (_statusBar) _statusBar->SetInitialValue(_health, _maxHealth);
}

void DamageableObject::SetDamage(int damage) {
    // A dead object takes no damage and does not die twice.
    if (_health <= 0.0f) return;
    // Health may end below zero: 3 minus a damage of 5 leaves -2, which counts as dead and is also
    // what the bar receives.
    _health -= static_cast<float>(damage);
    if (_health <= 0.0f)
        Death();
    else
        UpdateStatusBar();
}

void DamageableObject::Heal(int heal) {
    // Capped at the maximum: 4 of 5 healed by 3 gives 5. This is why a raised maximum must come
    // before the heal.
    _health = std::min(_health + static_cast<float>(heal), static_cast<float>(_maxHealth));
    UpdateStatusBar();
}

void DamageableObject::UpdateStatusBar() {
    if (_statusBar)
        _statusBar->SetValue(_health, _maxHealth);
    else if (_isAlreadySetup)
        CreateFloatingBarOnceHurt();
}

void DamageableObject::Death() {
    if (auto* loot = GetComponent<DeathLoot>()) loot->Drop();
    if (auto* remains = GetComponent<SpawnOnDestroy>()) remains->Spawn();
    if (_destroySound) SoundController::Instance().PlayClip(_destroySound);
    IDamageableObjectDelegate* owner = Delegate();
    if (!owner) {
        Destroy(&gameObject());
        return;
    }
    // SetDamage leaves the bar to this method on a fatal hit, so the last value is shown here,
    // before the delegate may remove the object.
    UpdateStatusBar();
    owner->OnDeath();
}

}  // namespace hw
