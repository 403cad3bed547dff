/*
 * Stores placement relative to the parent and works out world values by walking up the hierarchy.
 * Each local or parent change stamps the transform with a rising global number, and a cached world
 * value holds while nothing from here to the root has a newer stamp. Changing a parent therefore
 * costs nothing for its children until they are read. World setters convert into the parent's
 * space and store only local values.
 */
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
    // World values have to be read before the parent changes, as they are worked out through it.
    Vec3 worldPos, worldScale;
    Quat worldRot;
    if (worldPositionStays) {
        worldPos = Position();
        worldRot = Rotation();
        worldScale = LossyScale();
    }
    // Taken under the old parent, so that the owner can compare it with its state under the new
    // one at the end.
    bool wasActive = _owner.ActiveInHierarchy();
    DetachFromParent();
    _parent = parent;
    // DetachFromParent leaves a transform without a parent unstamped, so the new parent needs its
    // own stamp or old cached values would pass as current.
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
        // Local scale is the world scale divided by the parent's, axis by axis: 2 under a parent
        // of 4 becomes 0.5. Where the parent's scale is almost 0, the world value is kept as it
        // is.
        _localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        Touch();
    }
    _owner.OnHierarchyActiveChanged(wasActive);
}

Transform* Transform::Find(std::string_view name) const {
    // A path is taken one name at a time, and the first match for the head is final: if that
    // "Body" has no "Sword" below it, the result is null even when another "Body" has one.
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
        // Stamped with the global count, not this transform's own: a value cached at 40 stays good
        // when an unrelated transform moves the count to 41.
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
    // World rotation is parent times local, so the parent's inverse goes on the left to get the
    // local part back.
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
    // A target closer than about a millionth of a unit gives no usable direction, so the rotation
    // stays.
    if (dir.SqrLength() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, up));
}

void Transform::Rotate(const Vec3& eulerDeg) { SetLocalRotation(_localRotation * Quat::Euler(eulerDeg)); }

Vec3 Transform::TransformPoint(const Vec3& local) const {
    // Scale, then rotation, then offset; the result is in the parent's space, and the parent
    // repeats the steps up to the root.
    Vec3 p = _localRotation * Vec3::Scale(local, _localScale) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    Vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order, starting from the root. An axis scaled to almost 0
    // can't be undone and gives 0.
    p = _localRotation.Inverse() * (p - _localPosition);
    auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : 0.0f; };
    return {div(p.x, _localScale.x), div(p.y, _localScale.y), div(p.z, _localScale.z)};
}

void Transform::LocalToWorldMatrix(float m[16]) const {
    // The constructor's stamp is at least 1 and the matrix mark starts at 0, so the first call
    // falls through and fills the cache.
    if (UnchangedSince(_matrixAt)) {
        std::copy(_matrix, _matrix + 16, m);
        return;
    }
    // Column-major: the turned and scaled axes, then the position; under a parent, its matrix
    // (kept as well) times this one.
    const Vec3 ax = _localRotation * Vec3(_localScale.x, 0, 0);
    const Vec3 ay = _localRotation * Vec3(0, _localScale.y, 0);
    const Vec3 az = _localRotation * Vec3(0, 0, _localScale.z);
    const float local[16] = {ax.x, ax.y, ax.z, 0, ay.x, ay.y, ay.z, 0,
                             az.x, az.y, az.z, 0, _localPosition.x, _localPosition.y, _localPosition.z, 1};
    if (!_parent) {
        std::copy(local, local + 16, _matrix);
    } else {
        float p[16];
        _parent->LocalToWorldMatrix(p);
        // Each result column is the parent's four columns weighted by one local column; for the
        // last one, that is the parent's axes times the local position, plus the parent's
        // position.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                _matrix[c * 4 + r] = p[r] * local[c * 4] + p[4 + r] * local[c * 4 + 1] + p[8 + r] * local[c * 4 + 2] +
                                     p[12 + r] * local[c * 4 + 3];
    }
    std::copy(_matrix, _matrix + 16, m);
    _matrixAt = s_lastChange;
}

}  // namespace hw
