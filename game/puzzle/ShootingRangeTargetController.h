#pragma once
// A range target: it slides towards its own left at one unit a second. Shot down (its health
// holder dies) it tells the room's range a hit; after _destroyTime seconds unhit it tells the
// range it left. Either way it goes. Without a range in the room it just goes.
//
// Expects of its object: a DamageableObject (this component becomes its delegate) and a solid
// collider that projectiles touch.

#include "engine/core/Component.h"
#include "game/combat/IDamageableObjectDelegate.h"

namespace hw {

class ShootingRangeTargetController : public Component, public IDamageableObjectDelegate {
public:
    static constexpr float Speed = 1.0f;

    // Tuning of the template.
    void SetDestroyTime(float seconds) { _destroyTime = seconds; }

    void OnDeath() override;
    void GoAway();

protected:
    void Start() override;
    void Update() override;

private:
    float _destroyTime = 10.0f;
    Transform* _transform = nullptr;
};

}  // namespace hw
