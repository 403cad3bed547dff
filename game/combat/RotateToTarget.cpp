/*
 * Turns the part with LookAt every frame; levelling edits the local angles that LookAt has just
 * produced, so it has to come second.
 */
#include "game/combat/RotateToTarget.h"

namespace hw {

void RotateToTarget::Update() {
    if (!_target) return;
    if (!_target->ActiveInHierarchy()) {
        _target.Reset();
        return;
    }
    if (!_objectToRotate) return;
    Transform& part = _objectToRotate->transform();
    part.LookAt(_target->transform().Position() + Vec3::Up() * AimHeight, Vec3::Up());
    if (_withoutXAxis) {
        const Vec3 e = part.LocalEulerAngles();
        part.SetLocalEulerAngles({0.0f, e.y, e.z});
    }
}

}  // namespace hw
