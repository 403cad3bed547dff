#pragma once
// The trigger area behind the range's targets: whatever enters it (a shot that missed, or
// anything else) counts as a spent shot of the room's range.
//
// Expects of its object: a trigger collider.

#include "engine/core/Component.h"

namespace hw {

class ShootingRangeEndArea : public Component {
protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hw
