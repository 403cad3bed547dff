#pragma once
// Position, rotation and scale of a GameObject, relative to its parent. The world placement
// and matrix are kept once worked out, until something on the way to the root changes.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SmallBlocks.h"

namespace hw {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) { Touch(); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _owner; }

    // Hierarchy. SetParent keeps the world placement when worldPositionStays is true,
    // otherwise the local values stay and the world placement follows the new parent.
    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const SmallBlocks::Vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    // Direct child by name first, then deeper ("Body" or "Body/Sword" paths work too).
    Transform* Find(std::string_view name) const;
    Transform* Root();
    const Transform* Root() const;
    bool IsChildOf(const Transform& ancestor) const;

    // Local placement.
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& p) {
        _localPosition = p;
        Touch();
    }
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& q) {
        _localRotation = q.Normalized();
        Touch();
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& s) {
        _localScale = s;
        Touch();
    }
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

    // A mark of the latest change to any transform, and whether this one's world placement
    // or scale may differ from what it was at a mark (it or one above it changed since).
    static uint64_t ChangeMark() { return s_lastChange; }
    bool ChangedSince(uint64_t mark) const { return !UnchangedSince(mark); }

private:
    friend class GameObject;
    void DetachFromParent();
    void Touch() { _changed = ++s_lastChange; }
    // Nothing from here to the root changed after `stamp`.
    bool UnchangedSince(uint64_t stamp) const {
        for (const Transform* t = this; t; t = t->_parent)
            if (t->_changed > stamp) return false;
        return true;
    }

    static inline uint64_t s_lastChange = 0;

    GameObject& _owner;
    Transform* _parent = nullptr;
    SmallBlocks::Vector<Transform*> _children;
    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale = Vec3::One();
    uint64_t _changed = 0;  // when the local placement or the parent last changed

    // The world placement as last worked out, and when.
    mutable uint64_t _positionAt = 0, _rotationAt = 0, _scaleAt = 0, _matrixAt = 0;
    mutable Vec3 _position;
    mutable Quat _rotation;
    mutable Vec3 _scale;
    mutable float _matrix[16] = {};
};

}  // namespace hw
