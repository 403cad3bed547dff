#pragma once
// The hero's bomb. Its blast hurts everything in range, the thrower's own side by 1 only,
// and opens every bomb door of the room wherever the bomb lies.

#include "game/combat/TimerBulletController.h"

namespace hw {

class BombTimerBulletController : public TimerBulletController {
public:
    // What the blast costs an object of the thrower's own tag.
    static constexpr int SelfDamage = 1;

    void Explode(const Vec3& position) override;
    using TimerBulletController::Explode;
};

}  // namespace hw
