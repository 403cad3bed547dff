#pragma once
// A leap at the hero: the attacker flies at 6 units per second to where the hero stood,
// rising at 2 units per second for the first half of the leap and sinking as fast for the
// second half (never below the floor), and strikes on landing with the base attack (whose
// projectile needs no target: forward, special vector or homing aim). An obstacle within
// 0.5 units ahead stops the horizontal part of the leap, not the rise and fall.
//
// While a leap is under way the cooldown is parked at 999 and does not count down; the
// landing strike sets the real one. The leap's length becomes the ability's duration, so the
// attacker counts as attacking for as long again after landing.
//
// Expects: a Rigidbody on the attacker. The leap sets its height itself; at the landing it goes
// back to gravity and the floor.

#include "engine/core/Ref.h"
#include "game/combat/AttackAbility.h"

namespace hw {

class Rigidbody;

class JumpAttackAbility : public AttackAbility {
public:
    static constexpr float speed = 6.0f;
    static constexpr float ClimbSpeed = 2.0f;
    static constexpr float WallLookAhead = 0.5f;
    // The wall check runs this high above the attacker's feet, clear of the floor.
    static constexpr float WallLookHeight = 0.2f;
    static constexpr float ParkedCooldown = 999.0f;

    void Attack(GameObject* target) override;
    using AttackAbility::Attack;
    void Jump();
    void Finish();

    bool Active() const { return _active; }
    Vec3 TargetPosition() const { return _targetPosition; }

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    bool _active = false;
    Ref<Rigidbody> _rb;
    Vec3 _targetPosition;
};

}  // namespace hw
