#pragma once
// Position, rotation and scale of a GameObject, relative to its parent.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace hw {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _owner; }

    // Hierarchy. SetParent keeps the world placement when worldPositionStays is true,
    // otherwise the local values stay and the world placement follows the new parent.
    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    // Direct child by name first, then deeper ("Body" or "Body/Sword" paths work too).
    Transform* Find(std::string_view name) const;
    Transform* Root();
    const Transform* Root() const;
    bool IsChildOf(const Transform& ancestor) const;

    // Local placement.
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& p) { _localPosition = p; }
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& q) { _localRotation = q.Normalized(); }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& s) { _localScale = s; }
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vec3& deg) { SetLocalRotation(Quat::Euler(deg)); }

    // World placement.
    Vec3 Position() const;
    void SetPosition(const Vec3& p);
    Quat Rotation() const;
    void SetRotation(const Quat& q);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(const Vec3& deg) { SetRotation(Quat::Euler(deg)); }
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    // Yaw in degrees (0..360) of the world rotation.
    float Yaw() const { return EulerAngles().y; }

    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3::Up());
    void Rotate(const Vec3& eulerDeg);  // in local space, like a turn of the object itself
    void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return Rotation().Inverse() * world; }

    // Column-major 4x4 local-to-world matrix (for the renderer).
    void LocalToWorldMatrix(float out[16]) const;

private:
    friend class GameObject;
    void DetachFromParent();

    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale = Vec3::One();
};

}  // namespace hw
