/*
 * Opens and closes a menu over the game and keeps three things in step with it: which objects are
 * active, the hold on GamePause and the entries in OpenPanels. Open() builds the menu if needed,
 * shows its card, takes the hold and registers a close callback; Close() undoes all of these. The
 * settings register under a component of their own, so they can close while the menu stays open.
 * Whether the menu is open is read from its active flag, not kept in a field.
 */
#include "game/scenes/PauseMenuController.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/display/OpenPanels.h"
#include "game/platform/GamePause.h"
#include "game/scenes/RestartMenuController.h"
#include "game/scenes/SettingsPanel.h"

namespace hw {

void PauseMenuController::Start() {
    OpenPanels::SetFallback(*this, [this] { Open(); });
}

// Escape reaches the menu through the HUD, as every panel's does; a gamepad's start toggles it.
void PauseMenuController::Update() {
    if (Input::Get().AnyGamepadButtonDown(SDL_CONTROLLER_BUTTON_START)) {
        if (IsOpen()) Close();
        else Open();
    }
}

bool PauseMenuController::IsOpen() const {
    const GameObject* menu = _menu.Get();
    return menu && menu->ActiveSelf();
}

void PauseMenuController::EnsureMenu() {
    // The builder is moved out and cleared before it runs, so it runs at most once, and a nested
    // call from inside it stops here.
    if (_menu || !_buildMenu) return;
    std::function<void()> build = std::move(_buildMenu);
    _buildMenu = nullptr;
    BuildScope scope(gameObject().GetScene());
    build();
}

void PauseMenuController::Open() {
    EnsureMenu();
    GameObject* menu = _menu.Get();
    if (!menu) return;
    menu->SetActive(true);
    ShowSettings(false);
    GamePause::Instance().Hold(*this);
    OpenPanels::Opened(*this, [this] { Close(); });
}

void PauseMenuController::Close() {
    // Settings still showing have an entry of their own in OpenPanels, which must go too, or their
    // callback would outlive the menu.
    if (GameObject* settings = _settingsPanel.Get(); settings && settings->ActiveSelf()) {
        ShowSettings(false);
        if (Component* identity = SettingsIdentity()) OpenPanels::Closed(*identity);
    }
    if (GameObject* menu = _menu.Get()) menu->SetActive(false);
    GamePause::Instance().Release(*this);
    OpenPanels::Closed(*this);
}

Component* PauseMenuController::SettingsIdentity() const {
    GameObject* settings = _settingsPanel.Get();
    // The search has to reach inactive objects: both closing paths ask for the identity after the
    // settings are hidden.
    return settings ? settings->GetComponentInChildren<SettingsPanelController>(true) : nullptr;
}

void PauseMenuController::ShowSettings(bool show) {
    if (GameObject* settings = _settingsPanel.Get()) settings->SetActive(show);
    if (GameObject* panel = _panel.Get()) panel->SetActive(!show);
}

void PauseMenuController::SettingsButtonClicked() {
    GameObject* settings = _settingsPanel.Get();
    if (!settings) return;
    ShowSettings(true);
    if (Component* identity = SettingsIdentity()) OpenPanels::Opened(*identity, [this] { CloseSettingsButtonClicked(); });
}

void PauseMenuController::CloseSettingsButtonClicked() {
    GameObject* settings = _settingsPanel.Get();
    if (!settings) return;
    ShowSettings(false);
    if (Component* identity = SettingsIdentity()) OpenPanels::Closed(*identity);
}

void PauseMenuController::MainMenuButtonClicked() {
    // The game stays paused while the screen fades: the pause goes with the room.
    if (auto* restart = gameObject().GetComponent<RestartMenuController>()) restart->MainMenu();
}

}  // namespace hw
