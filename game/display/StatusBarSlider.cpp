/*
 * Hands the unclamped health fraction to the slider on the same object, and does nothing when that
 * object has no slider.
 */
#include "game/display/StatusBarSlider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"

namespace hw {

void StatusBarSlider::SetValue(float currentValue, int maxValue) {
    if (auto* slider = GetComponent<Slider>()) slider->SetValueWithoutNotify(Fraction(currentValue, maxValue));
}

void StatusBarSlider::SetInitialValue(float currentValue, int maxValue) { SetValue(currentValue, maxValue); }

}  // namespace hw
