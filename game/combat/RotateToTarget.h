#pragma once
// Keeps a part (a head, a barrel) pointed at a spot 0.7 above its target's origin. With
// `withoutXAxis` the part stays level (its pitch is zeroed). A target whose object is
// deactivated or gone is dropped for good.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hw {

class RotateToTarget : public Component {
public:
    static constexpr float AimHeight = 0.7f;

    // Tuning of the template.
    void SetObjectToRotate(GameObject* part) { _objectToRotate.Reset(part); }
    void SetWithoutXAxis(bool level) { _withoutXAxis = level; }

    void SetTarget(GameObject* newTarget) { _target.Reset(newTarget); }
    GameObject* Target() const { return _target.Get(); }

protected:
    void Update() override;

private:
    Ref<GameObject> _objectToRotate;
    bool _withoutXAxis = false;
    Ref<GameObject> _target;
};

}  // namespace hw
