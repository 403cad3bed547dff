#pragma once
// Shows a health fraction (current / maximum). The base shows it by the fill amount of the
// image on its own object; the slider bar and the hero's bar refine how.
//
// SetInitialValue is called once when a health holder attaches the bar, SetValue on every
// later change.

#include "engine/core/Component.h"

namespace hw {

class StatusBar : public Component {
public:
    virtual void SetValue(float currentValue, int maxValue);
    virtual void SetInitialValue(float currentValue, int maxValue);

protected:
    // current / maximum, 0 when the maximum is not positive.
    static float Fraction(float currentValue, int maxValue);
};

}  // namespace hw
