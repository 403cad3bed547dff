/*
 * Moves an enemy towards its target in fixed steps, while movement is switched on and a target is
 * set.
 */
#include "game/combat/MoveController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/AttackerMoves.h"
#include "game/combat/Facing.h"

namespace hw {

void MoveController::Start() {
    Transform* body = transform().Find("Body");
    _body.Reset(body ? &body->gameObject() : nullptr);
    _rb.Reset(GetComponent<Rigidbody>());
}

void MoveController::FixedUpdate() {
    if (!isMoving || !_target) return;
    const Vec3 own = transform().Position();
    const Vec3 dir = _target->transform().Position() - own;
    const float length = dir.Length();
    // The share of the way covered in this step: 0.04 units of 4 gives 0.01. The cap at 1 prevents
    // overshooting, and the zero case avoids a division by zero.
    const float t = length > 0.0f ? std::min(Time::FixedDeltaTime() * _speed / length, 1.0f) : 1.0f;
    const Vec3 p = Vec3::Lerp(own, own + dir, t);
    const Vec3 next{p.x, own.y, p.z};
    AttackerMoves::MoveTo(transform(), _rb.Get(), next);
    if (_body) Facing::TurnLocal(_body->transform(), dir);
}

}  // namespace hw
