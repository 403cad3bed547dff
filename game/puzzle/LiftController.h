#pragma once
// A lift: every activation plays "LiftActivation" again from its start. It keeps no state and
// the room is not saved for it.
//
// Expects of its object: an Animator on it or a child with the state "LiftActivation".

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/puzzle/ActivatableObjectController.h"

namespace hw {

class LiftController : public ActivatableObjectController {
public:
    static constexpr const char* ActivationState = "LiftActivation";

    void Activate(int) override {
        if (auto* animator = gameObject().GetComponentInChildren<Animator>(true)) animator->Play(ActivationState, 0, 0.0f);
    }
};

}  // namespace hw
