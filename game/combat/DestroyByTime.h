#pragma once
// Removes its object `DeathTimer` seconds (frame time) after it started.

#include "engine/core/Component.h"

namespace hw {

class DestroyByTime : public Component {
public:
    float DeathTimer = 1.0f;

protected:
    void Update() override;

private:
    float timer = 0.0f;
};

}  // namespace hw
