/*
 * Runs the crafting panel: it decides which of three looks each recipe button shows and carries
 * out a purchase. Setup reads the player record and the inventory when the panel is first enabled
 * and sets each button's look and its Active flag together. A press then goes through
 * ButtonClicked, which lets only an active button reach Craft; Craft checks the coins, grants the
 * item, switches the button to its crafted look and takes the payment.
 */
#include "game/platform/PrefStore.h"
#include "game/ui/CraftingMenuController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/combat/PlayerWeapons.h"
#include "game/display/Hud.h"
#include "game/display/UIMessageSystem.h"
#include "game/platform/Localizer.h"
#include "game/presentation/SoundController.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"

namespace hw {

// Leaves at most one of the three nodes showing. Nodes that were not set are skipped, and a null
// argument hides them all.
void CraftingMenuButtonController::ShowOnly(GameObject* node) {
    for (GameObject* each : {_enabledNode.Get(), _lockedNode.Get(), _activatedNode.Get()})
        if (each) each->SetActive(each == node);
}

void CraftingMenuButtonController::SetAvailable() {
    ShowOnly(_enabledNode.Get());
    Active = true;
}

void CraftingMenuButtonController::Lock() {
    ShowOnly(_lockedNode.Get());
    Active = false;
}

void CraftingMenuButtonController::PlayCraftAnimation() {
    ShowOnly(_activatedNode.Get());
    // The node is already active here, so the animation plays on a visible object, from its start.
    if (GameObject* node = _activatedNode.Get())
        if (auto* animation = node->GetComponentInChildren<Animator>()) animation->Play("Crafted", 0, 0.0f);
    Active = false;
}

void CraftingMenuButtonController::SetAlreadyCrafted() {
    ShowOnly(_activatedNode.Get());
    Active = false;
}

void CraftingMenuController::SetButtons(const std::array<CraftingMenuButtonController*, RecipeCount>& buttons) {
    for (size_t i = 0; i < buttons.size(); ++i) _buttons[i].Reset(buttons[i]);
}

CraftingMenuButtonController* CraftingMenuController::Button(int number) const {
    // Recipes are numbered from 1 and the array from 0, so recipe 4 sits at index 3; other numbers
    // give null, which callers must check.
    if (number < 1 || number > RecipeCount) return nullptr;
    return _buttons[static_cast<size_t>(number - 1)].Get();
}

int CraftingMenuController::GetPrice(int itemNumber) {
    switch (itemNumber) {
    case 1: return 100;
    case 2: return 100;
    case 3: return 200;
    case 4: return 250;
    default: return 0;
    }
}

void CraftingMenuController::OnEnable() {
    // Enabling the panel again keeps the button states as they are.
    if (_setUp) return;
    _setUp = true;
    Setup();
}

void CraftingMenuController::Setup() {
    using enum LevelObjectType;
    const PlayerData record = GameData::GetPlayer();
    const Inventory& inventory = Inventory::GetInstance();
    // Reads a weapon type as a level: 0 is locked, 1 can be upgraded, 2 and above counts as
    // crafted.
    auto weapon = [](CraftingMenuButtonController* button, int type) {
        if (!button) return;
        if (type > 1)
            button->SetAlreadyCrafted();
        else if (type == 1)
            button->SetAvailable();
        else
            button->Lock();
    };
    // The finished item is tested before the blueprint, so a player who holds both sees the recipe
    // as crafted.
    auto recipe = [&](CraftingMenuButtonController* button, LevelObjectType result, LevelObjectType blueprint) {
        if (!button) return;
        if (inventory.HasItem(result))
            button->SetAlreadyCrafted();
        else if (inventory.HasItem(blueprint))
            button->SetAvailable();
        else
            button->Lock();
    };
    weapon(Button(1), record.SwordType);
    weapon(Button(2), record.PistolType);
    recipe(Button(3), Backpack, ChestBackpackRecipe);
    recipe(Button(4), PersonalTeleport, ChestPersonalTeleportRecipe);
}

void CraftingMenuController::ButtonClicked(int number) {
    CraftingMenuButtonController* button = Button(number);
    // Craft does not test for blueprints or the basic weapon itself; the Active flag checked here
    // is what enforces them.
    if (button && button->Active)
        Craft(number);
    else
        SoundController::Instance().Error();
}

void CraftingMenuController::Craft(int itemNumber) {
    const int coins = GameData::GetData(DataKey::Coins);
    const int price = GetPrice(itemNumber);
    PlayerData record = GameData::GetPlayer();
    Scene& scene = gameObject().GetScene();

    // Crafting writes type 2, which would downgrade a weapon of type 3. A button can still be
    // active in that case if the type rose after Setup ran.
    if ((itemNumber == 1 && record.SwordType == 3) || (itemNumber == 2 && record.PistolType == 3)) {
        SoundController::Instance().Error();
        if (auto* messages = scene.FindObjectOfType<UIMessageSystem>()) messages->ShowMediumMessage(Localizer::Get("YouHaveBetter"));
        return;
    }
    // Having exactly the price is enough: 250 coins buy recipe 4 and leave 0.
    if (coins < price) {
        SoundController::Instance().Error();
        return;
    }
    // What is crafted and what it costs are one change.
    PrefStore::Group change;
    switch (itemNumber) {
    case 1:
    case 2:
        (itemNumber == 1 ? record.SwordType : record.PistolType) = 2;
        GameData::SavePlayer(record);
        // The record is saved first, so the upgrade is kept even when the scene has no
        // PlayerWeapons to refresh.
        if (auto* weapons = scene.FindObjectOfType<PlayerWeapons>()) weapons->UpdateWeapon(record);
        break;
    case 3: Inventory::GetInstance().AddItem(LevelObjectType::Backpack, 1); break;
    case 4:
        Inventory::GetInstance().AddItem(LevelObjectType::PersonalTeleport, 1);
        GameData::SetData(DataKey::TeleportClickMeButtonAnimation, 1);
        if (auto* hud = scene.FindObjectOfType<Hud>()) hud->SetTeleportButtonActive(true, true);
        break;
    // An unknown number has price 0 and passes the coin check, so it has to leave here, before
    // anything is shown or paid.
    default: return;
    }
    if (CraftingMenuButtonController* button = Button(itemNumber)) button->PlayCraftAnimation();
    GameData::SetData(DataKey::Coins, coins - price);
    SoundController::Instance().SuccessBig();
}

}  // namespace hw
