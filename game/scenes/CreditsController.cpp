/*
 * Keeps the close button hidden until a tap or key brings it up for a while, then shows it for
 * good once a delay set in Start has run out. Both ways go through ShowButton, which also calls
 * off a pending hide.
 */
#include "game/scenes/CreditsController.h"

#include <SDL.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"
#include "game/platform/SceneFader.h"

namespace hw {

void CreditsController::Start() { Invoke("ShowButtonForever", _showButtonForeverTime, [this] { ShowButtonForever(); }); }

void CreditsController::Update() {
    // Once the button stays for good, no further hide may be scheduled.
    if (_buttonShowingForever) return;
    // Enter or a gamepad's A shows the hidden button as a tap would; once it shows, they press it.
    const bool key = Input::GetKeyDown("Return") || Input::GetKeyDown("Keypad Enter") ||
                     Input::Get().AnyGamepadButtonDown(SDL_CONTROLLER_BUTTON_A);
    if ((Input::GetPointerDown() && !UI::IsPointerOverWidget()) || (key && !_buttonShown)) {
        ShowButton();
        // Must follow ShowButton, which cancels any pending "HideButton"; each new tap thus
        // restarts the full time.
        Invoke("HideButton", _buttonActiveTime, [this] { HideButton(); });
    }
}

void CreditsController::ShowButton() {
    if (GameObject* button = _closeButton.Get()) {
        button->SetActive(true);
        if (auto* animator = button->GetComponent<Animator>()) animator->Play("ScaleIn");
    }
    _buttonShown = true;
    CancelInvoke("HideButton");
}

// The object stays active and only plays its animation; clearing the flag lets a key show it
// again.
void CreditsController::HideButton() {
    _buttonShown = false;
    if (GameObject* button = _closeButton.Get())
        if (auto* animator = button->GetComponent<Animator>()) animator->Play("ScaleOut");
}

void CreditsController::ShowButtonForever() {
    _buttonShowingForever = true;
    ShowButton();
}

void CreditsController::GoMainMenu() {
    SceneFader& fader = SceneFader::Instance();
    fader.SetFadeTime(0.2f);
    fader.SetShowLoadingText(true);
    fader.LoadScene("MainMenuScene");
}

}  // namespace hw
