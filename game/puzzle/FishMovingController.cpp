/*
 * Each physics step casts a ray along _currentDirection and then either picks a new heading or
 * advances, never both. ChangeDirection draws the heading, RotateTowards limits the turn and
 * RotateToCurrentDirection shows it on the model. Start has to run before the first physics step,
 * which uses _tr unchecked.
 */
#include "game/puzzle/FishMovingController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace hw {

namespace {
Vec3 Level(const Vec3& v) { return {v.x, 0, v.z}; }
}  // namespace

Vec3 FishMovingController::RotateTowards(const Vec3& from, const Vec3& to, float maxRadians) {
    constexpr float Degrees = 180.0f / std::numbers::pi_v<float>;
    float angle = Vec3::SignedAngle(from, to, Vec3::Up());
    // Exactly opposite: no side is nearer, turn the positive way.
    if (std::fabs(angle) >= 180.0f - 1e-4f) angle = 180.0f;
    // A negative limit counts as 0 and leaves the heading as it was. With a gap of 90 degrees and
    // maxRadians 0.5, the turn is about 28.6 degrees; from pi radians upwards the limit no longer
    // holds anything back.
    const float limit = std::max(maxRadians, 0.0f) * Degrees;
    const float turn = std::clamp(angle, -limit, limit);
    return (Quat::AngleAxis(turn, Vec3::Up()) * from).Normalized();
}

void FishMovingController::Start() {
    _tr = &transform();
    _rb.Reset(GetComponent<Rigidbody>());
    ChangeDirection({Random::Range(-1.0f, 1.0f), 0, Random::Range(-1.0f, 1.0f)});
}

void FishMovingController::ChangeDirection(const Vec3& direction) {
    if (!_tr) _tr = &transform();
    const float limit = Random::Range(0.0f, MaxTurn);
    const Vec3 right = Level(_tr->Right()).Normalized();
    const Vec3 goal = Random::Value() > 0.5f ? right : -right;
    const Vec3 from = Level(direction).Normalized();
    // No direction at all (a draw of zero, a wall touched at the fish's own place): the goal.
    _currentDirection = from == Vec3::Zero() ? goal : RotateTowards(from, goal, limit);
    RotateToCurrentDirection();
}

void FishMovingController::RotateToCurrentDirection() {
    Transform* body = transform().Find("Body");
    if (!body) return;
    // The angle is measured from world forward and set as an absolute rotation, so repeated calls
    // do not add up.
    body->SetRotation(Quat::AngleAxis(Vec3::SignedAngle(Vec3::Forward(), _currentDirection, Vec3::Up()), Vec3::Up()));
}

void FishMovingController::FixedUpdate() {
    const Vec3 at = _tr->Position();
    RaycastHit hit;
    if (Runtime::Current().Service<PhysicsWorld>().Raycast(at + Vec3::Up() * LookHeight, _currentDirection, LookAhead,
                                                           PhysicsWorld::DefaultRaycastLayers, true, hit)) {
        // The ray starts LookHeight above the fish, so the height difference is dropped to keep
        // the heading horizontal. The next step casts along the new heading before the fish moves.
        ChangeDirection(Level(hit.Point - at));
        return;
    }
    const Vec3 next = at + _currentDirection * (_speed * Time::FixedDeltaTime());
    if (Rigidbody* body = _rb.Get())
        body->MovePosition(next);
    else
        _tr->SetPosition(next);
}

}  // namespace hw
