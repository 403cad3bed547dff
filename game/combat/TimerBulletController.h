#pragma once
// A projectile that explodes on a timer: contacts never explode it; it loses its physics body
// and sticks to what it touched (each later contact moves it to the newly touched object).

#include "game/combat/BulletController.h"

namespace hw {

class TimerBulletController : public BulletController {
public:
    void SetTime(float seconds) { time = seconds; }

    void Setup() override;
    void CollideWithObject(GameObject& collidedObject) override;
    void ExplodeByCollide(const Vec3&) override {}
    using BulletController::Explode;
    // Explodes where it is now.
    void Explode();

protected:
    float time = 1.0f;
};

}  // namespace hw
