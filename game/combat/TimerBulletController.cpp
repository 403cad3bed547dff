/*
 * Setup reads the delay once, so SetTime has to come before it; the blast happens wherever the
 * projectile has been carried by then.
 */
#include "game/combat/TimerBulletController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"

namespace hw {

void TimerBulletController::Setup() {
    BulletController::Setup();
    Invoke("Explode", time, [this] { Explode(); });
}

void TimerBulletController::Explode() { Explode(transform().Position()); }

void TimerBulletController::CollideWithObject(GameObject& collidedObject) {
    // A later contact may find the body already gone.
    if (auto* rb = GetComponent<Rigidbody>()) Destroy(rb);
    transform().SetParent(&collidedObject.transform(), true);
}

}  // namespace hw
