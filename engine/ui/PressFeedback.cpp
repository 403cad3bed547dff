/*
 * Animates a button's face from two signals read each frame: whether the button is held, and
 * whether its press count has moved since the last look. SetFace must supply the face before
 * Update does anything.
 */
#include "engine/ui/PressFeedback.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

namespace hw {

void PressFeedback::SetFace(GameObject* face) {
    _face.Reset(face);
    _image.Reset(face ? face->GetComponent<UiImage>() : nullptr);
    // Update always blends from this resting colour, so the brightening never builds up from frame
    // to frame.
    if (UiImage* image = _image.Get()) _rest = image->Color;
}

void PressFeedback::Start() {
    _button.Reset(GetComponent<Button>());
    // Starting from the current count keeps earlier presses from causing a pop.
    if (Button* button = _button.Get()) _presses = button->Presses();
}

void PressFeedback::Update() {
    Button* button = _button.Get();
    GameObject* face = _face.Get();
    if (!button || !face) return;
    if (button->Presses() != _presses) {
        _presses = button->Presses();
        _pop = 1;
    }
    const float dt = Time::UnscaledDeltaTime();
    // Falls from 1 to 0 in 0.2 seconds; halfway, at 0.5, the swell is 1 + 0.14 * 1 * 0.5 = 1.07.
    _pop = std::max(0.0f, _pop - dt * 5.0f);
    const bool held = button->Held();
    // Sunk while held; after a press a quick swell that settles.
    _scale = held ? 0.88f : 1.0f + 0.14f * std::sin(_pop * 3.14159f) * _pop;
    face->transform().SetLocalScale({_scale, _scale, 1});
    if (UiImage* image = _image.Get()) {
        const float light = held ? 0.35f : 0.5f * _pop;
        image->Color = Color(_rest.r + (1 - _rest.r) * light, _rest.g + (1 - _rest.g) * light,
                             _rest.b + (1 - _rest.b) * light, _rest.a);
    }
}

}  // namespace hw
