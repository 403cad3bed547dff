#include "game/puzzle/PuzzleActivatableColumnController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace hw {

Animator* PuzzleActivatableColumnController::ColumnAnimator() const {
    return gameObject().GetComponentInChildren<Animator>(true);
}

void PuzzleActivatableColumnController::Start() {
    Animator* animator = ColumnAnimator();
    if (!animator) return;
    animator->SetBool(ActivatedFlag, _isActive);
    // A column that starts raised stands raised from the first frame, without rising.
    if (_isActive) animator->Play(RaisedState, 0, 1.0f);
}

void PuzzleActivatableColumnController::Activate() {
    _isActive = !_isActive;
    if (Animator* animator = ColumnAnimator()) animator->SetBool(ActivatedFlag, _isActive);
}

}  // namespace hw
