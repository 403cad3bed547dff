#include "game/ui/InterfaceController.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerWeapons.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"

namespace hw {

void InterfaceController::Start() {
    Bind(_meleeButton.Get(), &InterfaceController::MeleeButton);
    Bind(_shootButton.Get(), &InterfaceController::RangeButton);
    Bind(_bombButton.Get(), &InterfaceController::BombButton);
    Bind(_jumpButton.Get(), &InterfaceController::JumpButton);

    SetMedicalKitIconActive(Inventory::GetInstance().HasItem(LevelObjectType::MedicalKit), false);
    if (GameData::GetData(DataKey::MeleeClickMeButtonAnimation) == 1) SetMeleeButtonActive(true, true);
    if (GameData::GetData(DataKey::RangeClickMeButtonAnimation) == 1) SetRangeButtonActive(true, true);
    if (GameData::GetData(DataKey::BombClickMeButtonAnimation) == 1)
        SetBombButtonActive(true, true, Inventory::GetInstance().ItemCount(LevelObjectType::Bomb));
    if (GameData::GetData(DataKey::JumpClickMeButtonAnimation) == 1) SetJumpButtonActive(true, true);
}

void InterfaceController::Update() {
    if (Input::GetKeyDown("F")) BombButton();
}

void InterfaceController::Bind(GameObject* button, void (InterfaceController::*handler)()) {
    if (!button) return;
    if (auto* widget = button->GetComponent<Button>()) widget->AddListener([this, handler] { (this->*handler)(); });
}

void InterfaceController::SetButtonActive(GameObject* button, bool active, bool withAnimation) {
    if (!button) return;
    button->SetActive(active);
    if (!withAnimation) return;
    if (auto* animator = button->GetComponent<Animator>()) animator->SetBool(ClickMeFlag, true);
}

void InterfaceController::SetMeleeButtonActive(bool active, bool withAnimation) {
    SetButtonActive(_meleeButton.Get(), active, withAnimation);
}

void InterfaceController::SetRangeButtonActive(bool active, bool withAnimation) {
    SetButtonActive(_shootButton.Get(), active, withAnimation);
}

void InterfaceController::SetJumpButtonActive(bool active, bool withAnimation) {
    SetButtonActive(_jumpButton.Get(), active, withAnimation);
}

void InterfaceController::SetBombButtonActive(bool active, bool withAnimation, int bombsCount) {
    SetButtonActive(_bombButton.Get(), active, withAnimation);
    if (active && _bombsCounter) _bombsCounter->SetText(std::to_string(bombsCount));
}

void InterfaceController::SetMedicalKitIconActive(bool active, bool withAnimation) {
    GameObject* icon = _medicalKitIcon.Get();
    if (!icon) return;
    icon->SetActive(active);
    if (!withAnimation) return;
    if (auto* animator = icon->GetComponent<Animator>()) animator->Play(ScaleInState);
}

void InterfaceController::ClearClickMe(GameObject* button, DataKey flag) {
    if (!button) return;
    auto* animator = button->GetComponent<Animator>();
    if (!animator || !animator->GetBool(ClickMeFlag)) return;
    animator->SetBool(ClickMeFlag, false);
    GameData::SetData(flag, 0);
}

PlayerController* InterfaceController::ActiveHero() const {
    auto* hero = gameObject().GetScene().FindObjectOfType<PlayerController>();
    return hero && hero->Enabled() ? hero : nullptr;
}

PlayerWeapons* InterfaceController::HeroWeapons() const {
    PlayerController* hero = ActiveHero();
    return hero ? hero->GetComponent<PlayerWeapons>() : nullptr;
}

void InterfaceController::MeleeButton() {
    PlayerWeapons* weapons = HeroWeapons();
    if (!weapons) return;
    weapons->MeleeAttack();
    ClearClickMe(_meleeButton.Get(), DataKey::MeleeClickMeButtonAnimation);
}

void InterfaceController::RangeButton() {
    PlayerWeapons* weapons = HeroWeapons();
    if (!weapons) return;
    weapons->RangeAttack();
    ClearClickMe(_shootButton.Get(), DataKey::RangeClickMeButtonAnimation);
}

void InterfaceController::BombButton() {
    PlayerWeapons* weapons = HeroWeapons();
    if (!weapons) return;
    weapons->BombAttack();
    ClearClickMe(_bombButton.Get(), DataKey::BombClickMeButtonAnimation);
}

void InterfaceController::JumpButton() {
    PlayerController* hero = ActiveHero();
    if (!hero) return;
    hero->Jump();
    ClearClickMe(_jumpButton.Get(), DataKey::JumpClickMeButtonAnimation);
}

}  // namespace hw
