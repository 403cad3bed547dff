#pragma once
// Keeps track of the nearest object tagged "Enemy": searched at start and every 0.1 s after.
// Among equals the first found in the scene wins; with no enemies there is no target.
// `Range` is the holder's aiming range; the search never excludes anything by it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hw {

class FindTargetController : public Component {
public:
    static constexpr float SearchPeriod = 0.1f;

    float Range = 0.0f;

    void FindTarget();
    bool HasTarget() const { return static_cast<bool>(_target); }
    GameObject* GetTarget() const { return _target.Get(); }
    // Requires a target; without one it reads 0.
    float DistanceToTarget() const;

protected:
    void Start() override;

private:
    Ref<GameObject> _target;
};

}  // namespace hw
