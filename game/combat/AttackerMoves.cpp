/*
 * Moves an attacker one step at a time, through its physics body or else its transform. FlyTo
 * freezes the body's height on each step and Land releases it, so a flight has to end with Land.
 */
#include "game/combat/AttackerMoves.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace hw::AttackerMoves {

void MoveTo(Transform& transform, Rigidbody* body, const Vec3& next) {
    if (body)
        body->MovePosition(next);
    else
        transform.SetPosition(next);
}

void FlyTo(Transform& transform, Rigidbody* body, const Vec3& next) {
    // Set on every step: another leap or flight of the same body may have landed meanwhile.
    if (body) body->Constraints = body->Constraints | RigidbodyConstraints::FreezePositionY;
    MoveTo(transform, body, next);
}

void Land(Rigidbody* body) {
    // Clears the height bit alone; other constraints of the body stay set.
    if (body) body->Constraints = body->Constraints & ~RigidbodyConstraints::FreezePositionY;
}

float LevelDistance(const Vec3& from, const Vec3& to) { return Vec3::Distance(from, {to.x, from.y, to.z}); }

float LevelSpeed(const Vec3& from, const Vec3& to, float seconds) {
    // From (0, 2, 0) to (3, 0, 4) in 2 s the level distance is 5, so the speed is 2.5.
    return seconds > 0.0f ? LevelDistance(from, to) / seconds : 0.0f;
}

Vec3 RandomLandingPoint() {
    const float x = Random::Range(-AreaHalfWidth, AreaHalfWidth);
    const float z = Random::Range(-AreaHalfDepth, AreaHalfDepth);
    Log::Info("Pos = " + std::to_string(x) + ", " + std::to_string(z));
    return {x, 0.0f, z};
}

}  // namespace hw::AttackerMoves
