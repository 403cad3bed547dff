#pragma once
// The credits. The close button hides until the player taps free screen space: then it shows
// for `_buttonActiveTime` seconds (each such tap starts the time again) and shrinks away; after
// `_showButtonForeverTime` seconds it stays for good. A tap on the interface itself (the close
// button) is left to it. Closing fades back to the main menu.
//
// Expects in the scene: the close button, whose animation has the states "ScaleIn" and
// "ScaleOut".

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hw {

class CreditsController : public Component {
public:
    static constexpr float _showButtonForeverTime = 45.0f;

    void SetCloseButton(GameObject* button) { _closeButton.Reset(button); }
    void SetButtonActiveTime(float seconds) { _buttonActiveTime = seconds; }

    void ShowButton();
    void HideButton();
    void ShowButtonForever();
    void GoMainMenu();

    bool ButtonShowingForever() const { return _buttonShowingForever; }

protected:
    void Start() override;
    void Update() override;

private:
    Ref<GameObject> _closeButton;
    float _buttonActiveTime = 4.0f;
    bool _buttonShowingForever = false;
    bool _buttonShown = false;  // from ShowButton to HideButton
};

}  // namespace hw
