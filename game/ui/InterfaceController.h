#pragma once
// The heads-up display of "GameScene": the action buttons (melee, shoot, bomb, jump) with the
// bomb counter, and the medical-kit icon. It rebuilds what it shows from the inventory and the
// saved click-me flags at each scene start; other subsystems switch elements later through
// the setters. Buttons pressed while the hero's controller is disabled (dead, falling) do
// nothing.
//
// A newly granted button pulses (its Animator's flag "clickme") until the player first
// presses it; the saved flag keeps the pulse across room changes. Icons play "ScaleIn" when
// they appear with animation.
//
// Expects: the scene sets the elements (objects named after the fields: "MeleeButton",
// "ShootButton", "BombButton", "JumpButton", "BombsCounter", "MedicalKitIcon"); any may be
// missing. Start binds the buttons to their handlers. Key F throws a bomb.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/state/DataKey.h"
#include "game/ui/display/Hud.h"

namespace hw {

class PlayerController;
class PlayerWeapons;

class InterfaceController : public Component, public Hud {
public:
    static constexpr const char* ClickMeFlag = "clickme";
    static constexpr const char* ScaleInState = "ScaleIn";

    // Set by the scene.
    void SetMeleeButton(GameObject* button) { _meleeButton.Reset(button); }
    void SetShootButton(GameObject* button) { _shootButton.Reset(button); }
    void SetBombButton(GameObject* button) { _bombButton.Reset(button); }
    void SetJumpButton(GameObject* button) { _jumpButton.Reset(button); }
    void SetBombsCounter(Text* counter) { _bombsCounter.Reset(counter); }
    void SetMedicalKitIcon(GameObject* icon) { _medicalKitIcon.Reset(icon); }

    void SetMeleeButtonActive(bool active, bool withAnimation = false) override;
    void SetRangeButtonActive(bool active, bool withAnimation = false) override;
    void SetJumpButtonActive(bool active, bool withAnimation = false) override;
    void SetBombButtonActive(bool active, bool withAnimation = false, int bombsCount = 0) override;
    void SetMedicalKitIconActive(bool active, bool withAnimation) override;

    // Button handlers.
    void MeleeButton();
    void RangeButton();
    void BombButton();
    void JumpButton();

protected:
    void Start() override;
    void Update() override;

private:
    static void SetButtonActive(GameObject* button, bool active, bool withAnimation);
    // Stops the pulse of a pressed button and forgets its saved flag (written only when the
    // button was pulsing).
    static void ClearClickMe(GameObject* button, DataKey flag);
    void Bind(GameObject* button, void (InterfaceController::*handler)());
    // The hero's controller when it takes input now, else none.
    PlayerController* ActiveHero() const;
    PlayerWeapons* HeroWeapons() const;

    Ref<GameObject> _meleeButton;
    Ref<GameObject> _shootButton;
    Ref<GameObject> _bombButton;
    Ref<GameObject> _jumpButton;
    Ref<Text> _bombsCounter;
    Ref<GameObject> _medicalKitIcon;
};

}  // namespace hw
