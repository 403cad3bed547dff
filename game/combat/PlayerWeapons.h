#pragma once
// The hero's weapons: the sword and pistol that the saved player record names, in the colour
// it names, and the bombs. The HUD's attack buttons end here; each attack goes out in the
// facing direction of the hero's PlayerController.
//
// Expects of its object: the hero's PlayerController (the facing); an ability per sword type
// and per pistol type, the bomb ability, and the sword and pistol models, all set per object;
// three strike or shot templates per sword and pistol type, one per colour. Entry
// `(type - 1) * 3 + colour` of a template list belongs to that type in that colour.
// The scene provides the Hud (buttons and the bomb counter) and the
// UIMessageSystem; both are optional.
//
// Timing: Start equips from the saved record unless UpdateWeapon ran first.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/AttackAbility.h"
#include "game/state/PlayerData.h"

namespace hw {

class Animator;
class Hud;
class PlayerController;

class PlayerWeapons : public Component {
public:
    static constexpr int ColorsPerWeapon = 3;
    static constexpr const char* OutOfBombsTerm = "OutOfBombs";

    // Tuning of the hero's template.
    void SetMeleeWeapons(const std::vector<AttackAbility*>& abilities);
    void SetPistolWeapons(const std::vector<AttackAbility*>& abilities);
    void SetMeleeWeaponObjects(const std::vector<GameObject*>& objects);
    void SetPistolWeaponObjects(const std::vector<GameObject*>& objects);
    void SetBombWeapon(AttackAbility* ability) { _bombWeapon.Reset(ability); }
    // Lists that every hero shares.
    void SetSwordBulletTemplates(std::shared_ptr<const std::vector<std::string>> templates) {
        _swordBulletTemplates = std::move(templates);
    }
    void SetPistolBulletTemplates(std::shared_ptr<const std::vector<std::string>> templates) {
        _pistolBulletTemplates = std::move(templates);
    }

    // Equips sword and pistol from the record and shows the matching buttons and models.
    // A type of 0 leaves that weapon's models and button as they are.
    void UpdateWeapon(const PlayerData& playerData);
    // False while an equipped ability that holds the hero still is attacking.
    bool CanMove() const;
    void MeleeAttack();
    // False when there is no pistol or it is still cooling down.
    bool RangeAttack();
    void BombAttack();

    AttackAbility* CurrentMeleeWeapon() const { return _currentMeleeWeapon.Get(); }
    AttackAbility* CurrentPistolWeapon() const { return _currentPistolWeapon.Get(); }
    AttackAbility* BombWeapon() const { return _bombWeapon.Get(); }

protected:
    void Start() override;

private:
    // The ability of `type` from `abilities` with its template of `colour`, or none when the
    // record names a weapon the hero does not carry (logged).
    AttackAbility* Equip(const char* kind, int type, int colour, const std::vector<Ref<AttackAbility>>& abilities,
                         const std::vector<std::string>* templates);
    static void ShowOnly(const std::vector<Ref<GameObject>>& objects, int index);
    Vec3 Facing() const;
    Hud* Interface() const;

    std::vector<Ref<AttackAbility>> _meleeWeapons;
    std::vector<Ref<AttackAbility>> _pistolWeapons;
    std::vector<Ref<GameObject>> _pistolWeaponObjects;
    std::vector<Ref<GameObject>> _meleeWeaponObjects;
    Ref<AttackAbility> _bombWeapon;
    std::shared_ptr<const std::vector<std::string>> _swordBulletTemplates;
    std::shared_ptr<const std::vector<std::string>> _pistolBulletTemplates;
    Ref<AttackAbility> _currentMeleeWeapon;
    Ref<AttackAbility> _currentPistolWeapon;
    bool _equipped = false;
};

}  // namespace hw
