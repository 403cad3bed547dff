/*
 * Converts vectors, quaternions and transforms component by component, in both directions except
 * for transforms.
 */
#pragma once
// Conversions between the engine's math types and Bullet's.

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace hw {

inline btVector3 ToBullet(const Vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(const Vec3& position, const Quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
// Bullet's scalar is double in double-precision builds, and braces reject an implicit narrowing to
// float, hence the casts.
inline Vec3 FromBullet(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline Quat FromBullet(const btQuaternion& q) { return {float(q.x()), float(q.y()), float(q.z()), float(q.w())}; }

}  // namespace hw
