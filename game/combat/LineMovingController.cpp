/*
 * Walks an object along one world axis at a time. Start picks a direction and sets up the repeated
 * change; each fixed step then either advances along _currentDirection or, if blocked, asks
 * ChangeDirection for another.
 */
#include "game/combat/LineMovingController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/AttackerMoves.h"
#include "game/combat/CombatRay.h"
#include "game/combat/Facing.h"

namespace hw {

void LineMovingController::Start() {
    _tr = &transform();
    _rb.Reset(GetComponent<Rigidbody>());
    ChangeDirection();
    const float period = Random::Range(MinChangePeriod, MaxChangePeriod);
    InvokeRepeating("ChangeDirection", FirstChange, period, [this] { ChangeDirection(); });
}

void LineMovingController::ChangeDirection() {
    const float u1 = Random::Value();
    const float u2 = Random::Value();
    // The first draw picks the axis, the second the sign: 0.7 and 0.2 give Left. The old direction
    // can come up again.
    if (u1 > 0.5f)
        _currentDirection = u2 > 0.5f ? Vec3::Right() : Vec3::Left();
    else
        _currentDirection = u2 > 0.5f ? Vec3::Forward() : Vec3::Back();
    if (Transform* body = transform().Find("Body")) Facing::TurnWorld(*body, _currentDirection);
}

void LineMovingController::FixedUpdate() {
    Transform& own = _tr ? *_tr : transform();
    const Vec3 position = own.Position();
    RaycastHit hit;
    if (CombatRay::Cast(gameObject(), position + Vec3::Up() * LookHeight, _currentDirection, LookAhead,
                        CombatRay::Obstacles(gameObject()), hit)) {
        // The new direction is checked for obstacles only in the next step, so moving now could
        // run into one.
        ChangeDirection();
        return;
    }
    const Vec3 next = position + _currentDirection * (_speed * Time::FixedDeltaTime());
    AttackerMoves::MoveTo(own, _rb.Get(), next);
}

}  // namespace hw
