/*
 * Slides a target along each frame until a kill or a timer ends it. Start makes it the health
 * holder's delegate, which brings a kill to OnDeath, and arms the timer for GoAway; both look up
 * the range and report before destroying the object.
 */
#include "game/puzzle/ShootingRangeTargetController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/combat/DamageableObject.h"
#include "game/puzzle/ShootingRangeController.h"

namespace hw {

void ShootingRangeTargetController::Start() {
    _transform = &transform();
    if (auto* health = GetComponent<DamageableObject>()) health->SetDelegate(this);
    Invoke("GoAway", _destroyTime, [this] { GoAway(); });
}

void ShootingRangeTargetController::Update() {
    // Scaled by frame time, so the default ten seconds cover about ten units at any frame rate.
    _transform->Translate(-_transform->Right() * (Speed * Time::DeltaTime()));
}

void ShootingRangeTargetController::OnDeath() {
    if (auto* range = gameObject().GetScene().FindObjectOfType<ShootingRangeController>()) range->HitTarget();
    Destroy(&gameObject());
}

void ShootingRangeTargetController::GoAway() {
    if (auto* range = gameObject().GetScene().FindObjectOfType<ShootingRangeController>()) range->TargetLeft();
    Destroy(&gameObject());
}

}  // namespace hw
