#pragma once
// The hero's catcher of drops. When a collider tagged "Drop" enters its trigger area, the drop
// is pulled to this object and paid out at once: a coin adds one coin, a big coin
// BigCoinValue coins, a heart one health of the hero (never above the maximum).
//
// Expects: a trigger collider on its object; the hero's DamageableObject on this object or a
// parent.

#include "engine/core/Component.h"

namespace hw {

class DropCollector : public Component {
public:
    static constexpr int BigCoinValue = 5;

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hw
