#pragma once
// The hero's health bar on the HUD: a slider bar with the health as "current / max" text, a
// fill that turns red at LowHealth or below, and a flash over the bar on every loss.
//
// Expects: the scene sets the flash object (an Animator with the state "FadeOut", hidden
// until a loss shows it), the slider's fill image and the number text; all are optional.

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/display/StatusBarSlider.h"

namespace hw {

class PlayerStatusBar : public StatusBarSlider {
public:
    static constexpr float LowHealth = 0.3f;
    static constexpr const char* FadeOutState = "FadeOut";

    // Set by the scene.
    void SetDamageImage(GameObject* damageImage) { _damageImage.Reset(damageImage); }
    void SetFillImage(UiImage* fillImage) { _fillImage.Reset(fillImage); }
    void SetText(Text* text) { _text.Reset(text); }

    void SetValue(float currentValue, int maxValue) override;
    void SetInitialValue(float currentValue, int maxValue) override;
    float CurrentValue() const { return _currentValue; }

private:
    // Everything but the log line and the flash.
    void Show(float fraction, float currentValue, int maxValue);

    Ref<GameObject> _damageImage;
    Ref<UiImage> _fillImage;
    Ref<Text> _text;
    // The last fraction shown; a bar starts full, so the first loss flashes.
    float _currentValue = 1.0f;
};

}  // namespace hw
