/*
 * Keeps a collider's Bullet representation in step with its settings and its Transform. Enabling
 * hands the collider to PhysicsWorld, which calls Build: a solid with a body becomes part of that
 * Rigidbody, while a trigger or a solid without one gets its own static collision object. A
 * changed setting goes through Rebuild, which is Release followed by Build, and the world calls
 * SyncStandalone around each step to follow the Transform. The geometric queries convert to the
 * collider's frame and leave the shape's own maths to the subclass.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace hw {

// RemoveCollider clears _world, so a collider already disabled is not removed twice.
Collider::~Collider() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider::OnEnable() { Runtime::Current().Service<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    Rebuild();
}

void Collider::SetCenter(const Vec3& center) {
    if (_center == center) return;
    _center = center;
    Rebuild();
}

void Collider::ShapeChanged() { Rebuild(); }

// Mirrored objects count by size alone: a scale of (-2, 1, 1) gives (2, 1, 1).
Vec3 Collider::AbsScale() const {
    Vec3 s = transform().LossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

Rigidbody* Collider::NearestBody() const {
    for (const Transform* t = &transform(); t; t = t->Parent())
        for (const auto& component : t->gameObject().Components())
            if (auto* body = GameObject::CastTo<Rigidbody>(component.get()); body && body->Registered()) return body;
    return nullptr;
}

Vec3 Collider::WorldCenter() const { return transform().TransformPoint(_center); }

// Each world half size sums what the three rotated half axes contribute to it. Half sizes (1, 2,
// 3) turned 90 degrees about Z become (2, 1, 3).
hw::Bounds Collider::Bounds() const {
    Quat rotation = transform().Rotation();
    Vec3 e = LocalExtents(AbsScale());
    Vec3 ax = rotation * Vec3(e.x, 0, 0);
    Vec3 ay = rotation * Vec3(0, e.y, 0);
    Vec3 az = rotation * Vec3(0, 0, e.z);
    auto span = [](float a, float b, float c) { return std::fabs(a) + std::fabs(b) + std::fabs(c); };
    return {WorldCenter(), {span(ax.x, ay.x, az.x), span(ax.y, ay.y, az.y), span(ax.z, ay.z, az.z)}};
}

Vec3 Collider::ClosestPoint(const Vec3& point) const {
    Quat rotation = transform().Rotation();
    Vec3 center = WorldCenter();
    Vec3 local = ClosestLocalPoint(rotation.Inverse() * (point - center), AbsScale());
    return center + rotation * local;
}

// The collider's frame differs from the world only by rotation and offset, so t is already a world
// distance. On false the outputs stay untouched; PhysicsWorld::RaycastAll relies on this to keep
// Bullet's own hit values.
bool Collider::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
                       Vec3& normal) const {
    Quat rotation = transform().Rotation();
    Vec3 center = WorldCenter();
    Quat inverse = rotation.Inverse();
    float t = 0;
    Vec3 n;
    if (!RaycastLocal(inverse * (origin - center), inverse * direction, AbsScale(), t, n) || t > maxDistance)
        return false;
    distance = t;
    normal = (rotation * n).Normalized();
    return true;
}

void Collider::Build(PhysicsWorld& world, uint64_t id, Rigidbody* body) {
    _world = &world;
    _id = id;
    _body = body;
    _layer = gameObject().Layer();
    _builtScale = AbsScale();
    _shape = CreateShape(_builtScale);
    // Contact tests find their way back to the collider through this pointer.
    _shape->setUserPointer(this);
    _syncedPosition = transform().Position();
    _syncedRotation = transform().Rotation();
    // A trigger keeps _body although it is not attached: the world uses it to skip overlaps within
    // one body and to notify the body's object.
    if (body && !_isTrigger) {
        body->Attach(*this);
        return;
    }
    _standalone = std::make_unique<btCollisionObject>();
    _standalone->setCollisionShape(_shape.get());
    _standalone->setUserPointer(this);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    _standalone->setCollisionFlags(flags);
    // Never simulated, so never among the objects whose bounds each step renews.
    _standalone->setActivationState(ISLAND_SLEEPING);
    _standalone->setWorldTransform(ToBullet(WorldCenter(), _syncedRotation));
    world.AddToBullet(*_standalone, _layer);
}

// The collision object holds a raw pointer to the shape, so it must go before the shape does.
// _world and _id survive for Rebuild.
void Collider::Release() {
    if (_standalone) {
        _world->RemoveFromBullet(*_standalone);
        _standalone.reset();
    } else if (_body) {
        _body->Detach(*this);
    }
    _body = nullptr;
    _shape.reset();
}

// Keeping the id preserves the result order and the recorded overlaps, so a rebuild does not by
// itself cause a new trigger enter.
void Collider::Rebuild() {
    if (!_world) return;
    PhysicsWorld& world = *_world;
    Release();
    Build(world, _id, NearestBody());
}

void Collider::SyncStandalone() {
    // Most colliders stand still: nothing above them moved, so neither their pose nor their scale did.
    if (!transform().ChangedSince(_syncedAt) && !(_standalone && gameObject().Layer() != _layer)) return;
    _syncedAt = Transform::ChangeMark();
    // Scale is built into the shape and the layer into the broadphase entry, so neither can be
    // updated by a move.
    if (AbsScale() != _builtScale || (_standalone && gameObject().Layer() != _layer)) {
        Rebuild();
        return;
    }
    if (!_standalone) return;
    Vec3 position = transform().Position();
    Quat rotation = transform().Rotation();
    if (position == _syncedPosition && rotation == _syncedRotation) return;
    bool finite = std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
                  std::isfinite(rotation.x) && std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
                  std::isfinite(rotation.w);
    if (!finite) {
        // A NaN box would break the broadphase for everyone; keep the last good pose.
        if (!_reportedBadPose)
            Log::Error("Transform of '" + gameObject().Name() + "' is not finite; its collider stays where it was");
        _reportedBadPose = true;
        return;
    }
    _reportedBadPose = false;
    _syncedPosition = position;
    _syncedRotation = rotation;
    _standalone->setWorldTransform(ToBullet(WorldCenter(), rotation));
    _world->_world->updateSingleAabb(_standalone.get());
}

}  // namespace hw
