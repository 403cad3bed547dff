/*
 * Each fixed step either records the hero's position as the return point or, once the hero is
 * below FallHeight, probes for floor and starts a fall. From then on _fallen blocks the fixed-step
 * path until ResetPosition clears it, which runs from the delayed call or, when none is pending,
 * from Update. The fall switches off hero control and camera following; the reset restores the
 * camera, and control only for a living hero.
 */
#include "game/combat/ResetPositionAfterFallDownController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/PlayerController.h"
#include "game/display/UIMessageSystem.h"
#include "game/platform/Localizer.h"
#include "game/presentation/CameraFollowTo.h"

namespace hw {

void ResetPositionAfterFallDownController::Start() { _lastSavePosition = transform().Position(); }

void ResetPositionAfterFallDownController::FixedUpdate() {
    if (_fallen) return;
    const Vec3 position = transform().Position();
    // The early return means a height below the limit is never recorded. At y = -0.06 with floor
    // in reach, Check does nothing and the older return point stays.
    if (position.y < FallHeight) {
        Check();
        return;
    }
    const Vec3 facing = _rotationBody ? _rotationBody->transform().Forward() : transform().Forward();
    // Both probes must hit. Facing a hole whose edge is 0.3 away, the probe at 0.4 misses, so the
    // point recorded before the edge is kept.
    if (HasFloor(position) && HasFloor(position + facing * LookAhead)) _lastSavePosition = position;
}

// A fatal fall schedules no reset; a resurrected hero is put back as soon as it can act.
// Done between fixed steps, so no move queued from the hole's depth follows the teleport.
void ResetPositionAfterFallDownController::Update() {
    // The IsInvoking test keeps this path from cutting a scheduled delay short.
    if (_fallen && !IsInvoking("ResetPosition") && HeroIsBackInControl()) ResetPosition();
}

bool ResetPositionAfterFallDownController::HeroIsBackInControl() const {
    auto* controller = GetComponent<PlayerController>();
    auto* health = GetComponent<DamageableObject>();
    return controller && controller->Enabled() && health && health->GetHealth() > 0.0f;
}

void ResetPositionAfterFallDownController::Check() {
    if (!HasFloor(transform().Position())) FallDown();
}

void ResetPositionAfterFallDownController::FallDown() {
    _fallen = true;
    if (auto* messages = gameObject().GetScene().FindObjectOfType<UIMessageSystem>())
        messages->ShowSmallMessage(Localizer::Get("Falling"));
    if (auto* controller = GetComponent<PlayerController>()) {
        controller->SetEnabled(false);
        controller->PlayFallAnimation();
    }
    SetCameraFollow(false);
    auto* health = GetComponent<DamageableObject>();
    // Damage comes before the health test, since the health left afterwards decides whether a
    // reset is scheduled.
    if (health) health->SetDamage(1);
    if (health && health->GetHealth() > 0.0f) Invoke("ResetPosition", ResetDelay, [this] { ResetPosition(); });
}

void ResetPositionAfterFallDownController::ResetPosition() {
    _fallen = false;
    // Clears the falling speed, which would otherwise carry on at the restored position.
    if (auto* body = GetComponent<Rigidbody>()) body->SetVelocity(Vec3::Zero());
    transform().SetPosition(_lastSavePosition);
    auto* health = GetComponent<DamageableObject>();
    // A hero killed while fallen stays in the hands of its death sequence.
    if (!health || health->GetHealth() > 0.0f) {
        if (auto* controller = GetComponent<PlayerController>()) controller->SetEnabled(true);
        if (auto* animator = gameObject().GetComponentInChildren<Animator>()) animator->Play("Idle");
    }
    SetCameraFollow(true);
}

void ResetPositionAfterFallDownController::SetCameraFollow(bool enabled) {
    if (auto* follow = gameObject().GetScene().FindObjectOfType<CameraFollowTo>(true)) follow->SetEnabled(enabled);
}

bool ResetPositionAfterFallDownController::HasFloor(const Vec3& point) const {
    RaycastHit hit;
    // For a hero at y = -0.06 the ray runs from 0.94 down to -1.06, so a floor surface at 0 is
    // still found although it lies above the point.
    return Runtime::Current().Service<PhysicsWorld>().Raycast(point + Vec3::Up(), Vec3::Down(), 2.0f, _mask, true,
                                                                hit);
}

}  // namespace hw
