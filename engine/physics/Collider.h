#pragma once
// The base of the collision shapes. A collider joins the physics while it is active and
// enabled (OnEnable .. OnDisable; OnDisable also precedes OnDestroy) and leaves it in its
// destructor as well, since a scene may be torn down without callbacks.
//
// A solid collider under a Rigidbody (on its object or a parent) is part of that body and
// shares the layer of the body's object; one without is static. The body is looked up when
// the collider joins (or the body joins or leaves), not when objects are re-parented. A trigger is a separate Bullet object that follows its Transform; it
// reports overlaps and never pushes anything. The object's world scale scales the shape.
// Setters take effect at once.

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

class btCollisionShape;
class btCollisionObject;

namespace hw {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);
    // Offset of the shape in the object's local space.
    Vec3 Center() const { return _center; }
    void SetCenter(const Vec3& center);

    // The body this collider moves with, or none for a static one.
    Rigidbody* AttachedRigidbody() const { return _body; }
    // World-space box around the shape.
    hw::Bounds Bounds() const;
    // The point of the shape nearest to `point` (the point itself when it is inside).
    Vec3 ClosestPoint(const Vec3& point) const;
    // Where a ray from outside first enters this shape, exactly; `direction` is unit length.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance, Vec3& normal) const;

    bool Registered() const { return _world != nullptr; }
    // Registration order within the world; stable, used to order results.
    uint64_t Id() const { return _id; }

protected:
    Collider() = default;

    void OnEnable() override;
    void OnDisable() override;

    // The shape in the collider's frame (origin at the centre), for the given absolute scale.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
    // Half sizes of the local box around the shape.
    virtual Vec3 LocalExtents(const Vec3& scale) const = 0;
    // Nearest point to `local` on or in the shape, in the collider's frame.
    virtual Vec3 ClosestLocalPoint(const Vec3& local, const Vec3& scale) const = 0;
    // First entry of the ray into the shape, in the collider's frame; false when the ray
    // misses or starts inside.
    virtual bool RaycastLocal(const Vec3& origin, const Vec3& direction, const Vec3& scale, float& distance,
                              Vec3& normal) const = 0;
    // Subclasses call this when a dimension changes.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    Vec3 AbsScale() const;
    Vec3 WorldCenter() const;
    // The nearest registered Rigidbody on the object or up its parents.
    Rigidbody* NearestBody() const;
    // Builds the shape (and the standalone object of a static or trigger collider).
    void Build(PhysicsWorld& world, uint64_t id, Rigidbody* body);
    void Release();
    // Moves the standalone object to the Transform when the Transform moved.
    void SyncStandalone();
    void Rebuild();

    bool _isTrigger = false;
    Vec3 _center;

    PhysicsWorld* _world = nullptr;
    Rigidbody* _body = nullptr;
    uint64_t _id = 0;
    int _layer = 0;
    Vec3 _builtScale;
    Vec3 _syncedPosition;
    Quat _syncedRotation;
    uint64_t _syncedAt = 0;  // the transforms' change mark when last looked at
    bool _reportedBadPose = false;
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _standalone;
};

}  // namespace hw
