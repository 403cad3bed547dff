#pragma once
// Several abilities of one enemy used in turn. After an ability has finished its attack (a
// burst ability its whole burst), the next one waits the previous one's cooldown plus its
// duration.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hw {

class AttackAbility;
class GameObject;

class AttackController : public Component {
public:
    // Tuning of the enemy's template, in the order of use; at least one.
    void SetAbilities(const std::vector<AttackAbility*>& abilities);

    bool IsReady() const;
    void Attack(GameObject* target);
    bool CanMove() const;

    AttackAbility* CurrentAbility() const { return _currentAbility.Get(); }

protected:
    void Start() override;

private:
    std::vector<Ref<AttackAbility>> _abilities;
    Ref<AttackAbility> _currentAbility;
    bool _hasMultipleAbilities = false;
    int _currentAbilityInArray = 0;
};

}  // namespace hw
