#pragma once
// The health holder of everything that can be hurt.
//
// Expects of its object: nothing. Optional per-object settings: the maximum health, a floating
// bar template (built as a child, raised by the additional height, once the health is first
// below the maximum; the first StatusBar in its children shows the health). At death, in this
// order: the object's DropAbility throws its loot, its SpawnOnDestroy leaves the remains, its
// death sound plays (when it has one), then without a delegate the object destroys itself;
// with one, the bar shows the final value and the delegate decides (the
// hero, enemies and range targets register themselves). A dead object takes no more damage.
//
// The health is set up once: by Start with the maximum, or earlier by the owner's own Setup
// (the hero passes its saved values).

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/combat/IDamageableObjectDelegate.h"

namespace hw {

class StatusBar;

class DamageableObject : public Component {
public:
    // Tuning of the object's template.
    void SetMaxHealthSetting(int maxHealth) { _maxHealth = maxHealth; }
    void SetHealthBarTemplate(std::string templateName) { _healthBarTemplate = std::move(templateName); }
    void SetHealthBarAdditionalHeight(float height) { _healthBarAdditionalHeight = height; }
    // Played at death; none means a silent death.
    void SetDestroySound(AudioClipPtr clip) { _destroySound = std::move(clip); }

    // The owner told of the death; none (the default) means the object destroys itself.
    // Delegates that are components are watched: one that is gone reads as none.
    void SetDelegate(IDamageableObjectDelegate* owner);
    IDamageableObjectDelegate* Delegate() const;

    void Setup(float health, int maxHealth);
    void SetStatusBar(StatusBar* newStatusBar);
    virtual void SetDamage(int damage);
    void Heal(int heal);
    // Raises the maximum only; the caller heals next.
    void IncreaseMaxHealth(int by) { _maxHealth += by; }
    void UpdateStatusBar();

    float GetHealth() const { return _health; }
    int GetMaxHealth() const { return _maxHealth; }
    bool IsAlreadySetup() const { return _isAlreadySetup; }
    StatusBar* GetStatusBar() const { return _statusBar.Get(); }

protected:
    void Start() override;
    void Death();

private:
    void CreateFloatingBarOnceHurt();

    IDamageableObjectDelegate* _delegate = nullptr;
    Ref<Component> _delegateComponent;
    bool _delegateIsComponent = false;
    int _maxHealth = 1;
    std::string _healthBarTemplate;
    float _healthBarAdditionalHeight = 0.0f;
    AudioClipPtr _destroySound;
    float _health = 0.0f;
    bool _isAlreadySetup = false;
    bool _floatingBarBuilt = false;
    Ref<StatusBar> _statusBar;
};

}  // namespace hw
