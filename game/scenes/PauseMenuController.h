#pragma once
// The pause menu of a room: Escape with no other panel open, a gamepad's start button or the
// on-screen "PauseButton" opens it and pauses the game; "ResumeButton" (or Escape again, or
// start) closes it. It offers the settings (a panel of their own, which Escape closes first)
// and the way back to the main menu. It tells the open panels when it opens and closes, like
// any panel over the game, and is what Escape does when nothing else is open. Leaving with the
// room needs no closing: the pause and the open panels forget a holder that has gone.
//
// The menu may be given as a builder instead, run the first time the menu opens (most rooms
// are left without a pause, and its canvas is a good part of a room's objects).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hw {

class PauseMenuController : public Component {
public:
    void SetMenu(GameObject* menu) { _menu.Reset(menu); }
    // The menu's own card, put away while the settings show over it.
    void SetPanel(GameObject* panel) { _panel.Reset(panel); }
    void SetSettingsPanel(GameObject* panel) { _settingsPanel.Reset(panel); }
    // Builds the menu and sets the three above when it is first wanted.
    void SetMenuBuilder(std::function<void()> build) { _buildMenu = std::move(build); }

    void Open();
    void Close();
    bool IsOpen() const;
    void SettingsButtonClicked();
    void CloseSettingsButtonClicked();
    void MainMenuButtonClicked();

protected:
    void Start() override;
    void Update() override;

private:
    // What stands for the settings panel among the open panels.
    Component* SettingsIdentity() const;

    // The card stands aside while the settings show: the settings panel is translucent, and the
    // card's texts and buttons would read and answer through it.
    void ShowSettings(bool show);
    void EnsureMenu();

    Ref<GameObject> _menu;
    Ref<GameObject> _panel;
    Ref<GameObject> _settingsPanel;
    std::function<void()> _buildMenu;
};

}  // namespace hw
