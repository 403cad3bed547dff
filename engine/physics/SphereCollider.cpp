/*
 * Sphere geometry around the collider's centre: the Bullet shape, extents, closest point and ray
 * test all take one scaled radius, so they agree on the surface.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace hw {

void SphereCollider::SetRadius(float radius) {
    if (_radius == radius) return;
    _radius = radius;
    ShapeChanged();
}

float SphereCollider::ScaledRadius(const Vec3& scale) const {
    return std::fabs(_radius) * std::max({scale.x, scale.y, scale.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vec3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

Vec3 SphereCollider::LocalExtents(const Vec3& scale) const {
    float r = ScaledRadius(scale);
    return {r, r, r};
}

Vec3 SphereCollider::ClosestLocalPoint(const Vec3& local, const Vec3& scale) const {
    float r = ScaledRadius(scale);
    float d = local.Length();
    // Points inside come back unchanged; with r at least 0, the centre returns before the division
    // by d.
    return d <= r ? local : local * (r / d);
}

bool SphereCollider::RaycastLocal(const Vec3& origin, const Vec3& direction, const Vec3& scale, float& distance,
                                  Vec3& normal) const {
    // Nearer root of the ray-sphere quadratic; direction must be unit length, since its squared
    // length is left out. Radius 1, origin (0,0,-3), direction (0,0,1): b=-3, c=8, disc=1,
    // distance=2.
    float r = ScaledRadius(scale);
    float b = Vec3::Dot(origin, direction);
    float c = origin.SqrLength() - r * r;
    float disc = b * b - c;
    if (c < 0 || b > 0 || disc < 0) return false;  // inside, heading away, or passing by
    distance = -b - std::sqrt(disc);
    normal = (origin + direction * distance).Normalized();
    return true;
}

}  // namespace hw
