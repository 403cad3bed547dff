#pragma once
// The brain of a laser emitter: fires the ability on its object whenever it is ready.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hw {

class AttackAbility;

class LaserController : public Component {
protected:
    void Start() override;
    void Update() override;

private:
    Ref<AttackAbility> _attackAbility;
};

}  // namespace hw
