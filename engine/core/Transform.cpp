#include "engine/core/Transform.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"

namespace hw {

void Transform::DetachFromParent() {
    if (!_parent) return;
    auto& siblings = _parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    _parent = nullptr;
    Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(*this))) return;  // would make a cycle
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    bool wasActive = _owner.ActiveInHierarchy();
    DetachFromParent();
    _parent = parent;
    Touch();
    if (parent) {
        if (parent->_children.empty()) parent->_children.reserve(4);
        parent->_children.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent ? parent->LossyScale() : Vec3::One();
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        Touch();
    }
    _owner.OnHierarchyActiveChanged(wasActive);
}

Transform* Transform::Find(std::string_view name) const {
    auto slash = name.find('/');
    if (slash != std::string_view::npos) {
        Transform* head = Find(name.substr(0, slash));
        return head ? head->Find(name.substr(slash + 1)) : nullptr;
    }
    for (Transform* c : _children)
        if (c->_owner.Name() == name) return c;
    for (Transform* c : _children)
        if (Transform* t = c->Find(name)) return t;
    return nullptr;
}

const Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::Root() { return const_cast<Transform*>(std::as_const(*this).Root()); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

Vec3 Transform::Position() const {
    if (!_parent) return _localPosition;
    if (!UnchangedSince(_positionAt)) {
        _position = _parent->TransformPoint(_localPosition);
        _positionAt = s_lastChange;
    }
    return _position;
}

void Transform::SetPosition(const Vec3& p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    Touch();
}

Quat Transform::Rotation() const {
    if (!_parent) return _localRotation;
    if (!UnchangedSince(_rotationAt)) {
        _rotation = (_parent->Rotation() * _localRotation).Normalized();
        _rotationAt = s_lastChange;
    }
    return _rotation;
}

void Transform::SetRotation(const Quat& q) {
    _localRotation = _parent ? (_parent->Rotation().Inverse() * q).Normalized() : q.Normalized();
    Touch();
}

Vec3 Transform::LossyScale() const {
    if (!_parent) return _localScale;
    if (!UnchangedSince(_scaleAt)) {
        _scale = Vec3::Scale(_parent->LossyScale(), _localScale);
        _scaleAt = s_lastChange;
    }
    return _scale;
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    Vec3 dir = worldTarget - Position();
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, up));
}

void Transform::Rotate(const Vec3& eulerDeg) { SetLocalRotation(_localRotation * Quat::Euler(eulerDeg)); }

Vec3 Transform::TransformPoint(const Vec3& local) const {
    Vec3 p = _localRotation * Vec3::Scale(local, _localScale) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = _localRotation.Inverse() * (p - _localPosition);
    auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
    return {div(p.x, _localScale.x), div(p.y, _localScale.y), div(p.z, _localScale.z)};
}

void Transform::LocalToWorldMatrix(float m[16]) const {
    if (UnchangedSince(_matrixAt)) {
        std::copy(_matrix, _matrix + 16, m);
        return;
    }
    Vec3 o = TransformPoint(Vec3::Zero());
    Vec3 ax = TransformPoint(Vec3::Right()) - o;
    Vec3 ay = TransformPoint(Vec3::Up()) - o;
    Vec3 az = TransformPoint(Vec3::Forward()) - o;
    const Vec3 cols[4] = {ax, ay, az, o};
    for (int c = 0; c < 4; ++c) {
        m[c * 4 + 0] = cols[c].x;
        m[c * 4 + 1] = cols[c].y;
        m[c * 4 + 2] = cols[c].z;
        m[c * 4 + 3] = c == 3 ? 1.0f : 0.0f;
    }
    std::copy(m, m + 16, _matrix);
    _matrixAt = s_lastChange;
}

}  // namespace hw
