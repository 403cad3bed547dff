#pragma once
// A sphere of Radius around Center; the largest axis of the world scale scales it.

#include "engine/physics/Collider.h"

namespace hw {

class SphereCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 LocalExtents(const Vec3& scale) const override;
    Vec3 ClosestLocalPoint(const Vec3& local, const Vec3& scale) const override;
    bool RaycastLocal(const Vec3& origin, const Vec3& direction, const Vec3& scale, float& distance,
                      Vec3& normal) const override;

private:
    float ScaledRadius(const Vec3& scale) const;

    float _radius = 0.5f;
};

}  // namespace hw
