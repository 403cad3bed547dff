#pragma once
// An attack fired in bursts: `multiAttacksCount` shots `multiAttacksCooldown` apart, then the
// full cooldown. A burst under way counts as attacking.

#include "game/combat/AttackAbility.h"

namespace hw {

class MultiAttackAbility : public AttackAbility {
public:
    void SetMultiAttacksCount(int count) { _multiAttacksCount = count; }
    void SetMultiAttacksCooldown(float seconds) { _multiAttacksCooldown = seconds; }

    void Setup() override;
    // Counts the burst. Attack(target, vector) fires a single uncounted shot.
    void Attack(GameObject* target) override;
    using AttackAbility::Attack;
    bool IsAttacking() const override;
    bool CanMove() const override;
    bool MoreAttacksLeft() const override { return _multiAttacksLeft != _multiAttacksCount; }

    int MultiAttacksLeft() const { return _multiAttacksLeft; }

private:
    int _multiAttacksCount = 1;
    float _multiAttacksCooldown = 0.3f;
    int _multiAttacksLeft = 1;
};

}  // namespace hw
