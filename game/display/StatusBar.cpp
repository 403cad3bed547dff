/*
 * Sets the fill of the bar's own image from the health fraction, and supplies the division that
 * derived bars share.
 */
#include "game/display/StatusBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"

namespace hw {

float StatusBar::Fraction(float currentValue, int maxValue) {
    // Not clamped: 12 of 10 gives 1.2.
    return maxValue > 0 ? currentValue / static_cast<float>(maxValue) : 0.0f;
}

void StatusBar::SetValue(float currentValue, int maxValue) {
    if (auto* image = GetComponent<UiImage>()) image->FillAmount = Mathf::Clamp01(Fraction(currentValue, maxValue));
}

void StatusBar::SetInitialValue(float currentValue, int maxValue) { SetValue(currentValue, maxValue); }

}  // namespace hw
