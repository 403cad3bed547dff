#pragma once
// A box of Size (full edge lengths, local space) around Center.

#include "engine/physics/Collider.h"

namespace hw {

class BoxCollider : public Collider {
public:
    Vec3 Size() const { return _size; }
    void SetSize(const Vec3& size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 LocalExtents(const Vec3& scale) const override;
    Vec3 ClosestLocalPoint(const Vec3& local, const Vec3& scale) const override;
    bool RaycastLocal(const Vec3& origin, const Vec3& direction, const Vec3& scale, float& distance,
                      Vec3& normal) const override;

private:
    Vec3 _size = Vec3::One();
};

}  // namespace hw
