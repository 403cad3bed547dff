/*
 * Shows one health reading as number text, fill colour and slider position. Both setters end in
 * Show; SetValue must compare the new fraction with the stored one before Show overwrites it.
 */
#include "game/display/PlayerStatusBar.h"

#include <charconv>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/platform/EffectsSetting.h"

namespace hw {

namespace {
// The shortest text that reads back as the same float: 3 for 3.0, 2.5 for 2.5, 0.4 for 0.4f.
std::string Shortest(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}
}  // namespace

void PlayerStatusBar::SetValue(float currentValue, int maxValue) {
    float fraction = Fraction(currentValue, maxValue);
    Log::Info("set value: new = " + Shortest(fraction) + " and old = " + Shortest(_currentValue));
    // With calm effects the bar only shows the loss, without the flash.
    if (fraction < _currentValue && _damageImage && !EffectsSetting::Calm()) {
        _damageImage->SetActive(true);
        if (auto* animator = _damageImage->GetComponent<Animator>()) animator->Play(FadeOutState, 0, 0.0f);
    }
    Show(fraction, currentValue, maxValue);
}

void PlayerStatusBar::SetInitialValue(float currentValue, int maxValue) {
    Show(Fraction(currentValue, maxValue), currentValue, maxValue);
}

void PlayerStatusBar::Show(float fraction, float currentValue, int maxValue) {
    _currentValue = fraction;
    if (_text) _text->SetText(Shortest(currentValue) + " / " + std::to_string(maxValue));
    // The fraction decides, not the points: 3 of 10 is red, 4 of 10 is white.
    if (_fillImage) _fillImage->Color = _currentValue <= LowHealth ? Color::Red() : Color::White();
    // The qualified name calls the slider's version directly; a virtual call would come back to
    // this class and recurse.
    StatusBarSlider::SetValue(currentValue, maxValue);
}

}  // namespace hw
