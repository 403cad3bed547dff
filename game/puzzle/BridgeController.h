#pragma once
// A bridge over a gap: every activation plays "BridgeActivation" again from its start. It keeps
// no state and the room is not saved for it.
//
// Expects of its object: an Animator on it or a child with the state "BridgeActivation".

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/puzzle/ActivatableObjectController.h"

namespace hw {

class BridgeController : public ActivatableObjectController {
public:
    static constexpr const char* ActivationState = "BridgeActivation";

    void Activate(int) override {
        if (auto* animator = gameObject().GetComponentInChildren<Animator>(true)) animator->Play(ActivationState, 0, 0.0f);
    }
};

}  // namespace hw
