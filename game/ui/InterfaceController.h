#pragma once
// The heads-up display of "GameScene": the action buttons (melee, shoot, bomb, jump) with the
// bomb counter, the interaction buttons (Use, Buy, Take), the map and teleport buttons, the
// key, gold-key and medical-kit icons, and the menus that open over the game (map, inventory,
// crafting, fish feed, rate-us). It rebuilds what it shows from the inventory and the saved
// click-me flags at each scene start; other subsystems switch elements later through the
// setters. Attack buttons pressed while the hero's controller is disabled (dead, falling) do
// nothing.
//
// A newly granted button pulses (its Animator's flag "clickme") until the player first
// presses it; the saved flag keeps the pulse across room changes. Icons play "ScaleIn" when
// they appear with animation.
//
// Keys, at most one a frame: Escape closes the topmost open panel (or asks for the pause
// menu); M the map, E use, I the inventory, T take, F a bomb. While a panel is open (a message
// that pauses, the map, a menu) the shortcuts and the Use / Buy / Take buttons rest, except
// M while the map is on top and I while the inventory is.
//
// Expects: the scene sets the elements (objects named after the fields: "MeleeButton",
// "UseButton", "KeyIcon", "MapMenu", ...); any may be missing. A menu may come as its empty
// root with what fills it, which runs the first time the menu opens. Start binds the buttons to
// their handlers (the Buy button to Use: a purchase is the object's Use).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/display/Hud.h"
#include "game/display/LazyPanel.h"
#include "game/platform/Constants.h"
#include "game/state/DataKey.h"

namespace hw {

class PlayerController;
class PlayerWeapons;
class UsableObjectsDetector;

class InterfaceController : public Component, public Hud {
public:
    static constexpr const char* ClickMeFlag = "clickme";
    static constexpr const char* ScaleInState = "ScaleIn";

    // The store page that the rate-us button opens (the build's setting unless a scene sets one).
    std::string StorePageLink = Constants::GetCurrentPlatformAppLink();

    // Set by the scene.
    void SetMainCanvas(GameObject* canvas) { _mainCanvas.Reset(canvas); }
    void SetMapMenu(GameObject* menu, LazyPanel::Fill fill = {}) { _mapMenu.Set(menu, std::move(fill)); }
    void SetMapButton(GameObject* button) { _mapButton.Reset(button); }
    void SetTeleportButton(GameObject* button) { _teleportButton.Reset(button); }
    void SetCraftingMenu(GameObject* menu, LazyPanel::Fill fill = {}) { _craftingMenu.Set(menu, std::move(fill)); }
    void SetRateUsMenu(GameObject* menu, LazyPanel::Fill fill = {}) { _rateUsMenu.Set(menu, std::move(fill)); }
    void SetFishFeedMenu(GameObject* menu, LazyPanel::Fill fill = {}) { _fishFeedMenu.Set(menu, std::move(fill)); }
    void SetInventoryMenu(GameObject* menu, LazyPanel::Fill fill = {}) { _inventoryMenu.Set(menu, std::move(fill)); }
    void SetUseButton(GameObject* button) { _useButton.Reset(button); }
    void SetBuyButton(GameObject* button) { _buyButton.Reset(button); }
    void SetTakeButton(GameObject* button) { _takeButton.Reset(button); }
    void SetMeleeButton(GameObject* button) { _meleeButton.Reset(button); }
    void SetShootButton(GameObject* button) { _shootButton.Reset(button); }
    void SetBombButton(GameObject* button) { _bombButton.Reset(button); }
    void SetJumpButton(GameObject* button) { _jumpButton.Reset(button); }
    void SetBombsCounter(Text* counter) { _bombsCounter.Reset(counter); }
    void SetKeyIcon(GameObject* icon) { _keyIcon.Reset(icon); }
    void SetGoldKeyIcon(GameObject* icon) { _goldKeyIcon.Reset(icon); }
    void SetMedicalKitIcon(GameObject* icon) { _medicalKitIcon.Reset(icon); }

    // Visibility setters.
    void SetMeleeButtonActive(bool active, bool withAnimation = false) override;
    void SetRangeButtonActive(bool active, bool withAnimation = false) override;
    void SetJumpButtonActive(bool active, bool withAnimation = false) override;
    void SetBombButtonActive(bool active, bool withAnimation = false, int bombsCount = 0) override;
    void SetMapButtonActive(bool active, bool withAnimation) override;
    void SetTeleportButtonActive(bool active, bool withAnimation) override;
    void SetKeyIconActive(bool active, bool withAnimation) override;
    void SetGoldKeyIconActive(bool active, bool withAnimation) override;
    void SetMedicalKitIconActive(bool active, bool withAnimation) override;
    void SetUseButtonActive(bool active, const std::string& text) override;
    void SetBuyButtonActive(bool active, int price) override;
    void SetTakeButtonActive(bool active) override;
    void HideAllInteractionButtons() override;
    void ShowMainCanvas(bool show) override;

    // Menus.
    void SetMapTeleportation(bool teleportation) override;
    void OpenMap() override;
    void OpenInventory();
    void OpenCraftingMenu() override;
    void CloseCraftingMenu();
    void OpenFishFeedShop() override;
    void CloseFishFeedMenu();
    void OpenRateUsMenu() override;
    void CloseRateUsMenu();
    void RateUsButtonClicked();
    void GoMainMenu();

    // Button handlers.
    void UseButton();
    void TakeButton();
    void MeleeButton();
    void RangeButton();
    void BombButton();
    void JumpButton();
    void MapButtonClicked();
    void TeleportButtonClicked();

protected:
    void Start() override;
    void Update() override;

private:
    static void SetButtonActive(GameObject* button, bool active, bool withAnimation);
    static void SetIconActive(GameObject* icon, bool active, bool withAnimation);
    static void Toggle(GameObject* panel);
    static void Show(GameObject* panel, bool show);
    // Stops the pulse of a pressed button and forgets its saved flag (written only when the
    // button was pulsing).
    static void ClearClickMe(GameObject* button, DataKey flag);
    void Bind(GameObject* button, void (InterfaceController::*handler)());
    // What a tap on the button does, if the button is on screen.
    void PressShown(GameObject* button, void (InterfaceController::*handler)());
    // The hero's controller when it takes input now, else none.
    PlayerController* ActiveHero() const;
    PlayerWeapons* HeroWeapons() const;
    UsableObjectsDetector* Detector() const;
    // The key that closes `panel` works while it is the topmost panel; other keys and the
    // interaction buttons only while nothing is open.
    static bool OnTop(GameObject* panel);

    Ref<GameObject> _mainCanvas;
    LazyPanel _mapMenu;
    Ref<GameObject> _mapButton;
    Ref<GameObject> _teleportButton;
    LazyPanel _craftingMenu;
    LazyPanel _rateUsMenu;
    LazyPanel _fishFeedMenu;
    LazyPanel _inventoryMenu;
    Ref<GameObject> _useButton;
    Ref<GameObject> _buyButton;
    Ref<GameObject> _takeButton;
    Ref<GameObject> _meleeButton;
    Ref<GameObject> _shootButton;
    Ref<GameObject> _bombButton;
    Ref<GameObject> _jumpButton;
    Ref<Text> _bombsCounter;
    Ref<GameObject> _keyIcon;
    Ref<GameObject> _goldKeyIcon;
    Ref<GameObject> _medicalKitIcon;
};

}  // namespace hw
