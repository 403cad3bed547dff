#pragma once
// The main menu. Its first screen offers "ContinueButton" when a game is saved (a player
// record under "player-data") and "NewGameButton" otherwise, never both, beside the credits
// and "AdditionalMenuButton". The additional menu holds the reset, the store and social
// links and the settings; the reset asks for confirmation first. The social page of the
// Russian network shows only to players whose system speaks Russian. Starting the menu starts
// the base music theme.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hw {

class MainMenuController : public Component {
public:
    void SetContinueButton(GameObject* button) { _continueButton.Reset(button); }
    void SetNewGameButton(GameObject* button) { _newGameButton.Reset(button); }
    void SetVkButton(GameObject* button) { _vkButton.Reset(button); }
    void SetMainPanel(GameObject* panel) { _mainPanel.Reset(panel); }
    void SetAdditionalMenu(GameObject* panel) { _additionalMenu.Reset(panel); }
    void SetResetConfirmationMenu(GameObject* panel) { _resetConfirmationMenu.Reset(panel); }

    // Continue or new game, and the Russian network's page only for Russian systems. The scene
    // shows them so from its first frame; starting shows them again.
    void ShowEntryButtons();

    void CreditsButtonClicked();
    void ShareButtonClicked() {}
    void RateUsButtonClicked();
    void ResetButtonClicked();
    void CancelResetButtonClicked();
    void AcceptResetButtonClicked();
    void InstagramButtonClicked();
    void VKButtonClicked();
    // The first screen and the additional menu, one at a time.
    void AdditionalMenuButtonClicked();
    void CloseAdditionalMenuButtonClicked();

protected:
    void Start() override;

private:
    Ref<GameObject> _continueButton;
    Ref<GameObject> _newGameButton;
    Ref<GameObject> _vkButton;
    Ref<GameObject> _mainPanel;
    Ref<GameObject> _additionalMenu;
    Ref<GameObject> _resetConfirmationMenu;
};

}  // namespace hw
