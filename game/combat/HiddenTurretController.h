#pragma once
// A turret sunk into the floor of the final boss room. Show raises it (animation flag
// "activated") and starts it aiming at the hero at once; 1.5 s later it is armed (its
// EnemyController is switched on). Hide cancels a pending arming, disarms it and sinks it.
//
// Expects: an Animator on its object; an EnemyController and a RotateToTarget among its
// children, both disabled in the template so that a sunk turret neither aims nor fires.

#include "engine/core/Component.h"

namespace hw {

class EnemyController;
class RotateToTarget;

class HiddenTurretController : public Component {
public:
    static constexpr float ArmingDelay = 1.5f;

    void Show();
    void ActivateTurrent();
    void Hide();

private:
    EnemyController* Brain() const;
    RotateToTarget* Aim() const;
    void SetFlag(bool activated);
};

}  // namespace hw
