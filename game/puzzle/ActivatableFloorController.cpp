/*
 * Opens the hatches once, whatever the logic number, and then gives up its own component.
 */
#include "game/puzzle/ActivatableFloorController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace hw {

void ActivatableFloorController::Activate(int logicNumber) { Open(); }

void ActivatableFloorController::Open() {
    // The component lasts until the end of the frame, so a second activation can still arrive.
    if (_activated) return;
    _activated = true;
    if (Animator* animator = gameObject().GetComponentInChildren<Animator>(true)) animator->SetBool("activated", true);
    Destroy(this);
}

}  // namespace hw
