#pragma once
// Drifts along its own forward axis at `speed` units per second (frame time, world space).

#include "engine/core/Component.h"

namespace hw {

class MovingForward : public Component {
public:
    void SetSpeed(float speed) { _speed = speed; }

protected:
    void Update() override;

private:
    float _speed = 0.0f;
};

}  // namespace hw
