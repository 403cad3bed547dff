#pragma once
// The final boss's flight with turret support: the boss takes off, flies to a random point of
// the room over the ability's duration D, climbing at 1 unit per second for the first half and
// coming down as fast for the second. At 0.3 s every hidden turret of the scene rises (and is
// armed 1.5 s later); at D - 0.3 s they all sink again. The boss itself neither animates nor
// fires, so the flight never counts as attacking. When the boss goes, the turrets sink with it.
//
// D is set per template and must exceed 0.6 s. Expects: a Rigidbody on the boss (no gravity).

#include "engine/core/Ref.h"
#include "game/combat/AttackAbility.h"

namespace hw {

class Rigidbody;

class FinalBossActivateTurretsAttackAbility : public AttackAbility {
public:
    static constexpr float ClimbSpeed = 1.0f;
    static constexpr float TurretLead = 0.3f;
    static constexpr float ParkedCooldown = 999.0f;

    void Attack(GameObject* target) override;
    using AttackAbility::Attack;
    void Jump();
    void ActivateTurrets();
    void DeactivateTurrets();
    void Finish();

    bool Active() const { return _active; }
    Vec3 TargetPosition() const { return _targetPosition; }

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    float _flyingDuration = 0.0f;
    float speed = 0.0f;
    Vec3 _targetPosition;
    Ref<Rigidbody> _rb;
    bool _active = false;
};

}  // namespace hw
