#pragma once
// A status bar shown by the Slider on its own object. The value is set without notifying the
// slider's listeners: the bar only displays health, nothing listens to it as an input.

#include "game/display/StatusBar.h"

namespace hw {

class StatusBarSlider : public StatusBar {
public:
    void SetValue(float currentValue, int maxValue) override;
    void SetInitialValue(float currentValue, int maxValue) override;
};

}  // namespace hw
