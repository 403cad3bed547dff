/*
 * Models a capsule as a segment along one local axis with a radius around it. ScaledRadius and
 * HalfSegment turn radius, height and scale into those two numbers, and the Bullet shape, extents,
 * closest point and raycast are all built from them.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace hw {

namespace {
float AlongAxis(const Vec3& v, Axis axis) { return axis == Axis::X ? v.x : axis == Axis::Y ? v.y : v.z; }
}  // namespace

void CapsuleCollider::SetRadius(float radius) {
    if (_radius == radius) return;
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (_height == height) return;
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
    if (_direction == direction) return;
    _direction = direction;
    ShapeChanged();
}

Vec3 CapsuleCollider::AxisVector() const {
    return _direction == Axis::X ? Vec3::Right() : _direction == Axis::Y ? Vec3::Up() : Vec3::Forward();
}

float CapsuleCollider::ScaledRadius(const Vec3& scale) const {
    // The two axes across the capsule scale its radius.
    float across = _direction == Axis::X   ? std::max(scale.y, scale.z)
                   : _direction == Axis::Y ? std::max(scale.x, scale.z)
                                           : std::max(scale.x, scale.y);
    return std::fabs(_radius) * across;
}

// Height includes both caps, so the radius is taken off each end: height 2 and radius 0.5 at scale
// 1 leave 0.5. A height below the diameter gives 0, which makes the capsule a sphere.
float CapsuleCollider::HalfSegment(const Vec3& scale) const {
    float length = std::fabs(_height) * AlongAxis(scale, _direction);
    return std::max(0.0f, length * 0.5f - ScaledRadius(scale));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vec3& scale) const {
    float r = ScaledRadius(scale);
    // Bullet's capsule height is the distance between the cap centres, without the caps.
    float shaft = 2.0f * HalfSegment(scale);
    switch (_direction) {
        case Axis::X: return std::make_unique<btCapsuleShapeX>(r, shaft);
        case Axis::Z: return std::make_unique<btCapsuleShapeZ>(r, shaft);
        case Axis::Y: break;
    }
    return std::make_unique<btCapsuleShape>(r, shaft);
}

Vec3 CapsuleCollider::LocalExtents(const Vec3& scale) const {
    float r = ScaledRadius(scale);
    return Vec3(r, r, r) + AxisVector() * HalfSegment(scale);
}

Vec3 CapsuleCollider::ClosestLocalPoint(const Vec3& local, const Vec3& scale) const {
    float r = ScaledRadius(scale);
    float h = HalfSegment(scale);
    Vec3 axis = AxisVector();
    Vec3 onSegment = axis * Mathf::Clamp(Vec3::Dot(local, axis), -h, h);
    Vec3 out = local - onSegment;
    float d = out.Length();
    // Inside points return unchanged, bit for bit, which RaycastLocal relies on; others are pulled
    // to the surface along the line from the segment.
    return d <= r ? local : onSegment + out * (r / d);
}

bool CapsuleCollider::RaycastLocal(const Vec3& origin, const Vec3& direction, const Vec3& scale, float& distance,
                                   Vec3& normal) const {
    float r = ScaledRadius(scale);
    float h = HalfSegment(scale);
    Vec3 axis = AxisVector();
    // The exact comparison with zero works because ClosestLocalPoint returns an inside point
    // itself.
    if ((origin - ClosestLocalPoint(origin, scale)).SqrLength() == 0) return false;  // starts inside
    float best = -1;
    // The shaft: the infinite cylinder, kept where the hit lies between the cap centres.
    Vec3 oPerp = origin - axis * Vec3::Dot(origin, axis);
    // Removing the parts along the axis leaves a ray against a circle. A ray parallel to the axis
    // has nothing left here and can only hit a cap.
    Vec3 dPerp = direction - axis * Vec3::Dot(direction, axis);
    float a = dPerp.SqrLength();
    if (a > 1e-12f) {
        float b = Vec3::Dot(oPerp, dPerp), c = oPerp.SqrLength() - r * r;
        float disc = b * b - a * c;
        if (disc >= 0) {
            // The smaller root is where the ray enters.
            float t = (-b - std::sqrt(disc)) / a;
            float along = Vec3::Dot(origin + direction * t, axis);
            if (t >= 0 && along >= -h && along <= h) best = t;
        }
    }
    // The caps: spheres at both ends of the segment.
    for (float end : {-h, h}) {
        Vec3 o = origin - axis * end;
        float b = Vec3::Dot(o, direction), c = o.SqrLength() - r * r;
        // The quadratic omits the squared length of direction, so direction must have length 1.
        float disc = b * b - c;
        if (disc < 0) continue;
        float t = -b - std::sqrt(disc);
        // A best of -1 means no hit yet; otherwise the nearest hit wins, since a ray can cross
        // both caps and the shaft.
        if (t >= 0 && (best < 0 || t < best)) best = t;
    }
    if (best < 0) return false;
    distance = best;
    Vec3 hit = origin + direction * best;
    // Measuring from the nearest point of the segment gives the right normal for shaft and caps
    // alike.
    normal = (hit - axis * Mathf::Clamp(Vec3::Dot(hit, axis), -h, h)).Normalized();
    return true;
}

}  // namespace hw
