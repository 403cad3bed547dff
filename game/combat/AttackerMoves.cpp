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

Vec3 RandomLandingPoint() {
    const float x = Random::Range(-AreaHalfWidth, AreaHalfWidth);
    const float z = Random::Range(-AreaHalfDepth, AreaHalfDepth);
    Log::Info("Pos = " + std::to_string(x) + ", " + std::to_string(z));
    return {x, 0.0f, z};
}

}  // namespace hw::AttackerMoves
