/*
 * Answers shape, closest-point and ray queries for a box in its local space, with the scale passed
 * in on each call. LocalExtents supplies the half sizes to all three, so Bullet's shape and the
 * analytic queries agree.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"

namespace hw {

void BoxCollider::SetSize(const Vec3& size) {
    if (_size == size) return;
    _size = size;
    ShapeChanged();
}

Vec3 BoxCollider::LocalExtents(const Vec3& scale) const {
    Vec3 half = Vec3::Scale(_size, scale) * 0.5f;
    // A negative scale mirrors the box but must not give negative half sizes: size 4 at scale -0.5
    // gives 1.
    return {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale) const {
    // btBoxShape keeps its margin inside the half extents, so the faces stay exact.
    return std::make_unique<btBoxShape>(ToBullet(LocalExtents(scale)));
}

Vec3 BoxCollider::ClosestLocalPoint(const Vec3& local, const Vec3& scale) const {
    Vec3 e = LocalExtents(scale);
    return {Mathf::Clamp(local.x, -e.x, e.x), Mathf::Clamp(local.y, -e.y, e.y), Mathf::Clamp(local.z, -e.z, e.z)};
}

bool BoxCollider::RaycastLocal(const Vec3& origin, const Vec3& direction, const Vec3& scale, float& distance,
                               Vec3& normal) const {
    // Slabs: the entry is the latest of the three entries, the exit the earliest exit.
    Vec3 e = LocalExtents(scale);
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float h[3] = {e.x, e.y, e.z};
    float enter = -1e30f, exit = 1e30f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this slab never crosses its faces; it misses if it starts outside and
        // otherwise adds no limit.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        float t0 = (-h[i] - o[i]) / d[i], t1 = (h[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        exit = std::min(exit, t1);
    }
    // A negative entry means the origin is inside or past the box, which counts as a miss.
    if (axis < 0 || enter > exit || enter < 0) return false;
    float n[3] = {0, 0, 0};
    // The normal faces against the ray: from x = -3 towards +x with half size 1, entry is at 2 and
    // the normal is -x.
    n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    distance = enter;
    normal = {n[0], n[1], n[2]};
    return true;
}

}  // namespace hw
