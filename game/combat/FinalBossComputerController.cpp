#include "game/combat/FinalBossComputerController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

namespace hw {

void FinalBossComputerController::TurnOff() {
    if (_meshToOff && _offMaterial) _meshToOff->SetMaterial(_offMaterial);
    if (auto* animator = gameObject().GetComponentInChildren<Animator>(true)) {
        // Switched off now: the component itself goes at the end of the frame.
        animator->SetEnabled(false);
        Destroy(animator);
    }
}

}  // namespace hw
