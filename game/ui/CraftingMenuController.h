#pragma once
// The crafting panel, opened at the workbench: four fixed recipes, each for coins and only
// when its precondition holds: 1 the upgraded sword (100), 2 the upgraded pistol (100), 3 the
// backpack (200, needs its blueprint), 4 the personal teleport (250, needs its blueprint).
// The button states are worked out when the panel first shows in a scene; afterwards only
// crafting changes them.
//
// Expects: the scene sets the four buttons, in recipe order, and binds their presses to
// ButtonClicked with their number.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hw {

class CraftingMenuButtonController : public Component {
public:
    // Whether pressing the button tries to craft.
    bool Active = true;

    // Set by the scene: the looks of a recipe that can be crafted, one whose precondition is
    // missing, and one already crafted (its animation plays when it shows).
    void SetNodes(GameObject* enabledNode, GameObject* lockedNode, GameObject* activatedNode) {
        _enabledNode.Reset(enabledNode);
        _lockedNode.Reset(lockedNode);
        _activatedNode.Reset(activatedNode);
    }

    void SetAvailable();
    void Lock();
    void PlayCraftAnimation();
    void SetAlreadyCrafted();

    GameObject* EnabledNode() const { return _enabledNode.Get(); }
    GameObject* LockedNode() const { return _lockedNode.Get(); }
    GameObject* ActivatedNode() const { return _activatedNode.Get(); }

private:
    void ShowOnly(GameObject* node);

    Ref<GameObject> _enabledNode;
    Ref<GameObject> _lockedNode;
    Ref<GameObject> _activatedNode;
};

class CraftingMenuController : public Component {
public:
    static constexpr int RecipeCount = 4;

    void SetButtons(const std::array<CraftingMenuButtonController*, RecipeCount>& buttons);

    void Setup();
    void ButtonClicked(int number);
    void Craft(int itemNumber);
    static int GetPrice(int itemNumber);

    CraftingMenuButtonController* Button(int number) const;

protected:
    void OnEnable() override;

private:
    std::array<Ref<CraftingMenuButtonController>, RecipeCount> _buttons;
    bool _setUp = false;
};

}  // namespace hw
