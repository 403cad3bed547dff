#pragma once
// Pulls a caught drop to the collector at a constant 15 units per second, following it as it
// moves, and removes the drop on arrival. MagnetTo takes the drop out of physics at once (its
// body and colliders are switched off and removed), so it is caught only once. A drop whose
// collector is gone stops where it is.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hw {

class MagnetizedObjectController : public Component {
public:
    static constexpr float c_speed = 15.0f;

    void MagnetTo(Transform& to);
    bool IsMagnetized() const { return _magnetized; }

protected:
    void Start() override;
    void Update() override;

private:
    Ref<GameObject> _to;
    Transform* _tr = nullptr;
    bool _magnetized = false;
};

}  // namespace hw
