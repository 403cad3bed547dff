#pragma once
// A floor section whose hatches open over the objects hidden under them. Activation is one-way:
// the hatches open (animation flag "activated") and the controller removes itself, so the next
// activation in the room reaches another floor.
//
// Expects of its object: an Animator (on it or a child) whose flag "activated" opens the hatches.

#include "game/puzzle/ActivatableObjectController.h"

namespace hw {

class ActivatableFloorController : public ActivatableObjectController {
public:
    void Activate(int logicNumber) override;
    // True once opened; the component is gone at the end of that frame.
    bool IsActivated() const { return _activated; }

protected:
    void Open();

private:
    bool _activated = false;
};

}  // namespace hw
