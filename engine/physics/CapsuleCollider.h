#pragma once
// A capsule around Center along one local axis: Height is the full length, caps included
// (never less than the diameter); Radius is that of the caps and the shaft.

#include "engine/physics/Collider.h"

namespace hw {

enum class Axis { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }
    void SetHeight(float height);
    hw::Axis Direction() const { return _direction; }
    void SetDirection(hw::Axis direction);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 LocalExtents(const Vec3& scale) const override;
    Vec3 ClosestLocalPoint(const Vec3& local, const Vec3& scale) const override;
    bool RaycastLocal(const Vec3& origin, const Vec3& direction, const Vec3& scale, float& distance,
                      Vec3& normal) const override;

private:
    // Scaled radius and half the distance between the cap centres.
    float ScaledRadius(const Vec3& scale) const;
    float HalfSegment(const Vec3& scale) const;
    Vec3 AxisVector() const;

    float _radius = 0.5f;
    float _height = 2.0f;
    hw::Axis _direction = hw::Axis::Y;
};

}  // namespace hw
