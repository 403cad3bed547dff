/*
 * Turns key presses, pad presses and taps into calls on the hero, the object detector and the
 * menus, and lets other code show or hide HUD elements. Start gives the buttons their handlers and
 * sets their first look from the inventory and the saved flags; after that Update reads the keys
 * and, for most actions, ends in the same handlers as a tap. What a key may do depends on whether
 * a panel is open. The handlers look the hero and the detector up in the scene at each press, so
 * no pointer to them is kept between presses. A pulse that a setter starts is ended by
 * ClearClickMe once the press has been carried out.
 */
#include "game/ui/InterfaceController.h"

#include <SDL.h>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerWeapons.h"
#include "game/display/ModalPanel.h"
#include "game/display/OpenPanels.h"
#include "game/platform/AppServices.h"
#include "game/room/UsableObjectsDetector.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"
#include "game/ui/MapMenuController.h"

namespace hw {

namespace {
void SetChildText(GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* label = object->GetComponentInChildren<Text>(true)) label->SetText(text);
}
}  // namespace

// The scene must have set the elements before this runs, because Bind skips a null button and
// nothing binds it later. Bind also adds a listener each time it is called, so a second run would
// make one tap act twice.
void InterfaceController::Start() {
    Bind(_meleeButton.Get(), &InterfaceController::MeleeButton);
    Bind(_shootButton.Get(), &InterfaceController::RangeButton);
    Bind(_bombButton.Get(), &InterfaceController::BombButton);
    Bind(_jumpButton.Get(), &InterfaceController::JumpButton);
    Bind(_useButton.Get(), &InterfaceController::UseButton);
    Bind(_buyButton.Get(), &InterfaceController::UseButton);
    Bind(_takeButton.Get(), &InterfaceController::TakeButton);
    Bind(_mapButton.Get(), &InterfaceController::MapButtonClicked);
    Bind(_teleportButton.Get(), &InterfaceController::TeleportButtonClicked);

    // Ownership is passed as `active`, so an element whose item is missing is hidden here as well
    // as shown when it is there. No animation is asked for: entering a room is not a gain.
    const Inventory& inventory = Inventory::GetInstance();
    SetMapButtonActive(inventory.HasItem(LevelObjectType::ChestPersonalMap), false);
    SetTeleportButtonActive(inventory.HasItem(LevelObjectType::PersonalTeleport), false);
    SetMedicalKitIconActive(inventory.HasItem(LevelObjectType::MedicalKit), false);
    SetKeyIconActive(inventory.HasItem(LevelObjectType::SilverKey), false);
    SetGoldKeyIconActive(inventory.HasItem(LevelObjectType::GoldKey), false);

    // A saved 1 means that the button was granted and not yet pressed. These calls follow the
    // inventory ones, so a set flag has the last word for the map and teleport buttons. Any other
    // value leaves the button as it stands.
    if (GameData::GetData(DataKey::MeleeClickMeButtonAnimation) == 1) SetMeleeButtonActive(true, true);
    if (GameData::GetData(DataKey::RangeClickMeButtonAnimation) == 1) SetRangeButtonActive(true, true);
    // The count is passed because an active bomb button always rewrites its counter; left out, it
    // would show the default 0.
    if (GameData::GetData(DataKey::BombClickMeButtonAnimation) == 1)
        SetBombButtonActive(true, true, inventory.ItemCount(LevelObjectType::Bomb));
    if (GameData::GetData(DataKey::JumpClickMeButtonAnimation) == 1) SetJumpButtonActive(true, true);
    if (GameData::GetData(DataKey::MapClickMeButtonAnimation) == 1) SetMapButtonActive(true, true);
    if (GameData::GetData(DataKey::TeleportClickMeButtonAnimation) == 1) SetTeleportButtonActive(true, true);
}

// A null panel, or one without a ModalPanel, counts as not on top, so its key then works only
// while nothing is open.
bool InterfaceController::OnTop(GameObject* panel) {
    if (!panel) return false;
    auto* modal = panel->GetComponent<ModalPanel>();
    return modal && OpenPanels::IsTopmost(*modal);
}

// The else-if chain picks at most one action, the earlier test winning: M and Space pressed in the
// same frame open the map and make no jump. A press whose guard refuses it is still used up, and
// the later keys are not looked at.
void InterfaceController::Update() {
    const Input& input = Input::Get();
    auto pad = [&input](SDL_GameControllerButton button) { return input.AnyGamepadButtonDown(button); };
    // Read once before anything acts, so the branches below judge the panels as they stood when
    // the frame began.
    const bool free = !OpenPanels::AnyOpen();
    // A gamepad's B backs out of whatever is open, as Escape does; with nothing open it shoots.
    if (Input::GetKeyDown("Escape") || (!free && pad(SDL_CONTROLLER_BUTTON_B))) {
        OpenPanels::Escape();
        return;
    }
    if (Input::GetKeyDown("M") || pad(SDL_CONTROLLER_BUTTON_BACK)) {
        // OpenMap toggles, so with the map on top the same key closes it; the inventory key works
        // likewise.
        if (free || OnTop(_mapMenu.Built())) OpenMap();
    } else if (Input::GetKeyDown("E") || pad(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)) {
        if (free) UseButton();
    } else if (Input::GetKeyDown("I") || pad(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)) {
        if (free || OnTop(_inventoryMenu.Built())) OpenInventory();
    } else if (Input::GetKeyDown("T") || pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) {
        if (free) TakeButton();
    } else if (Input::GetKeyDown("F") || pad(SDL_CONTROLLER_BUTTON_Y)) {
        if (free) BombButton();
    } else if (Input::GetKeyDown("J") || pad(SDL_CONTROLLER_BUTTON_X)) {
        // The fight's buttons answer to keys and pads too, but only the ones the HUD shows.
        if (free) PressShown(_meleeButton.Get(), &InterfaceController::MeleeButton);
    } else if (Input::GetKeyDown("K") || pad(SDL_CONTROLLER_BUTTON_B)) {
        // Pad B gets here only with nothing open, since the first test takes it otherwise. K has
        // no such test before it and needs `free`.
        if (free) PressShown(_shootButton.Get(), &InterfaceController::RangeButton);
    } else if (Input::GetKeyDown("Space") || pad(SDL_CONTROLLER_BUTTON_A)) {
        if (free) PressShown(_jumpButton.Get(), &InterfaceController::JumpButton);
    }
}

// ActiveInHierarchy counts the parents too, so a button inside a hidden canvas ignores its key
// even if its own flag is on.
void InterfaceController::PressShown(GameObject* button, void (InterfaceController::*handler)()) {
    if (button && button->ActiveInHierarchy()) (this->*handler)();
}

// The listener keeps a plain `this`, so the controller has to live as long as the button can be
// pressed.
void InterfaceController::Bind(GameObject* button, void (InterfaceController::*handler)()) {
    if (!button) return;
    if (auto* widget = button->GetComponent<Button>()) widget->AddListener([this, handler] { (this->*handler)(); });
}

// The pulse is only switched on here; showing or hiding without animation leaves it running. The
// saved flag is not written either, so a pulse outlives the room only if the flag was stored
// elsewhere.
void InterfaceController::SetButtonActive(GameObject* button, bool active, bool withAnimation) {
    if (!button) return;
    button->SetActive(active);
    if (!withAnimation) return;
    if (auto* animator = button->GetComponent<Animator>()) animator->SetBool(ClickMeFlag, true);
}

// Playing from time 0 restarts the growth even if the icon is already in that state.
void InterfaceController::SetIconActive(GameObject* icon, bool active, bool withAnimation) {
    if (!icon) return;
    icon->SetActive(active);
    if (!withAnimation) return;
    if (auto* animator = icon->GetComponent<Animator>()) animator->Play(ScaleInState, 0, 0.0f);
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

// Hiding the button leaves the old number in the counter; the next call that shows it writes a
// fresh one.
void InterfaceController::SetBombButtonActive(bool active, bool withAnimation, int bombsCount) {
    SetButtonActive(_bombButton.Get(), active, withAnimation);
    if (active && _bombsCounter) _bombsCounter->SetText(std::to_string(bombsCount));
}

void InterfaceController::SetMapButtonActive(bool active, bool withAnimation) {
    SetButtonActive(_mapButton.Get(), active, withAnimation);
}

void InterfaceController::SetTeleportButtonActive(bool active, bool withAnimation) {
    SetButtonActive(_teleportButton.Get(), active, withAnimation);
}

void InterfaceController::SetKeyIconActive(bool active, bool withAnimation) {
    SetIconActive(_keyIcon.Get(), active, withAnimation);
}

void InterfaceController::SetGoldKeyIconActive(bool active, bool withAnimation) {
    SetIconActive(_goldKeyIcon.Get(), active, withAnimation);
}

void InterfaceController::SetMedicalKitIconActive(bool active, bool withAnimation) {
    SetIconActive(_medicalKitIcon.Get(), active, withAnimation);
}

// The caption is replaced even when the button is being hidden.
void InterfaceController::SetUseButtonActive(bool active, const std::string& text) {
    if (!_useButton) return;
    _useButton->SetActive(active);
    SetChildText(_useButton.Get(), text);
}

void InterfaceController::SetBuyButtonActive(bool active, int price) {
    if (!_buyButton) return;
    _buyButton->SetActive(active);
    SetChildText(_buyButton.Get(), std::to_string(price));
}

void InterfaceController::SetTakeButtonActive(bool) {}

void InterfaceController::HideAllInteractionButtons() {
    if (_useButton) _useButton->SetActive(false);
    if (_buyButton) _buyButton->SetActive(false);
}

void InterfaceController::ShowMainCanvas(bool show) { Show(_mainCanvas.Get(), show); }

// Looks at the panel's own flag, not its parents', so each call flips exactly what SetActive sets.
void InterfaceController::Toggle(GameObject* panel) {
    if (panel) panel->SetActive(!panel->ActiveSelf());
}

void InterfaceController::Show(GameObject* panel, bool show) {
    if (panel) panel->SetActive(show);
}

// The mode is static, so it can be set before the map menu has been filled and has a controller.
void InterfaceController::SetMapTeleportation(bool teleportation) { MapMenuController::teleportation = teleportation; }
void InterfaceController::OpenMap() { Toggle(_mapMenu.Get()); }
void InterfaceController::OpenInventory() { Toggle(_inventoryMenu.Get()); }
void InterfaceController::OpenCraftingMenu() { Show(_craftingMenu.Get(), true); }
void InterfaceController::CloseCraftingMenu() { Show(_craftingMenu.Built(), false); }
void InterfaceController::OpenFishFeedShop() { Show(_fishFeedMenu.Get(), true); }
void InterfaceController::CloseFishFeedMenu() { Show(_fishFeedMenu.Built(), false); }
void InterfaceController::OpenRateUsMenu() { Show(_rateUsMenu.Get(), true); }
void InterfaceController::CloseRateUsMenu() { Show(_rateUsMenu.Built(), false); }
void InterfaceController::RateUsButtonClicked() { AppServices::OpenUrl(StorePageLink); }
void InterfaceController::GoMainMenu() { Runtime::Current().LoadScene("MainMenuScene"); }

// The Animator's flag decides whether anything is saved, so ordinary presses after the first
// return early.
void InterfaceController::ClearClickMe(GameObject* button, DataKey flag) {
    if (!button) return;
    auto* animator = button->GetComponent<Animator>();
    if (!animator || !animator->GetBool(ClickMeFlag)) return;
    animator->SetBool(ClickMeFlag, false);
    GameData::SetData(flag, 0);
}

// Gives null both when the scene has no hero and when its controller is disabled, so callers must
// test the result.
PlayerController* InterfaceController::ActiveHero() const {
    auto* hero = gameObject().GetScene().FindObjectOfType<PlayerController>();
    return hero && hero->Enabled() ? hero : nullptr;
}

PlayerWeapons* InterfaceController::HeroWeapons() const {
    PlayerController* hero = ActiveHero();
    return hero ? hero->GetComponent<PlayerWeapons>() : nullptr;
}

UsableObjectsDetector* InterfaceController::Detector() const {
    return gameObject().GetScene().FindObjectOfType<UsableObjectsDetector>();
}

// Update has already made this test for E, but taps on Use and Buy come here directly.
void InterfaceController::UseButton() {
    // A notice on screen or a menu open: the purchase it follows is not repeated under it.
    if (OpenPanels::AnyOpen()) return;
    if (UsableObjectsDetector* detector = Detector()) detector->Use();
}

void InterfaceController::TakeButton() {
    if (OpenPanels::AnyOpen()) return;
    if (UsableObjectsDetector* detector = Detector()) detector->Take();
}

// The pulse ends only after an attack could be ordered: a press while the hero is disabled returns
// first and keeps the button pulsing. The range, bomb and jump handlers follow the same order.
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

// Both buttons open the one map menu, so each sets the mode first; set after OpenMap, it would
// come too late for a menu that reads it on waking.
void InterfaceController::MapButtonClicked() {
    MapMenuController::teleportation = false;
    OpenMap();
    ClearClickMe(_mapButton.Get(), DataKey::MapClickMeButtonAnimation);
}

void InterfaceController::TeleportButtonClicked() {
    MapMenuController::teleportation = true;
    OpenMap();
    ClearClickMe(_teleportButton.Get(), DataKey::TeleportClickMeButtonAnimation);
}

}  // namespace hw
