#pragma once
// Turning a model about the vertical axis to a direction of travel: the yaw is the signed
// angle from world forward to the level part of the direction. A direction with no level
// part leaves the model as it is.

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace hw::Facing {

inline bool YawTowards(const Vec3& direction, Quat& out) {
    const Vec3 level{direction.x, 0.0f, direction.z};
    if (level.SqrLength() < 1e-10f) return false;
    out = Quat::AngleAxis(Vec3::SignedAngle(Vec3::Forward(), level, Vec3::Up()), Vec3::Up());
    return true;
}
inline void TurnLocal(Transform& model, const Vec3& direction) {
    if (Quat q; YawTowards(direction, q)) model.SetLocalRotation(q);
}
inline void TurnWorld(Transform& model, const Vec3& direction) {
    if (Quat q; YawTowards(direction, q)) model.SetRotation(q);
}

}  // namespace hw::Facing
