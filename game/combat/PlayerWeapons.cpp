/*
 * Equips the hero from the player record and carries out his sword, pistol and bomb attacks.
 * UpdateWeapon picks the ability for each saved weapon type, gives it the bullet template for the
 * saved colour, and brings the models and HUD buttons into line. The attack methods then work on
 * the current weapons it chose, firing only when the ability is ready and in the direction given
 * by Facing. PlayerController asks CanMove before it moves the hero.
 */
#include "game/combat/PlayerWeapons.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/combat/PlayerController.h"
#include "game/display/Hud.h"
#include "game/display/UIMessageSystem.h"
#include "game/platform/Localizer.h"
#include "game/presentation/SoundController.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"

namespace hw {

namespace {

template <class T>
std::vector<Ref<T>> Refs(const std::vector<T*>& items) {
    return {items.begin(), items.end()};
}

}  // namespace

void PlayerWeapons::SetMeleeWeapons(const std::vector<AttackAbility*>& abilities) { _meleeWeapons = Refs(abilities); }
void PlayerWeapons::SetPistolWeapons(const std::vector<AttackAbility*>& abilities) { _pistolWeapons = Refs(abilities); }
void PlayerWeapons::SetMeleeWeaponObjects(const std::vector<GameObject*>& objects) { _meleeWeaponObjects = Refs(objects); }
void PlayerWeapons::SetPistolWeaponObjects(const std::vector<GameObject*>& objects) {
    _pistolWeaponObjects = Refs(objects);
}

void PlayerWeapons::Start() {
    // If UpdateWeapon was already called before Start, its choice stands and the stored record is
    // not applied over it.
    if (!_equipped) UpdateWeapon(GameData::GetPlayer());
}

Hud* PlayerWeapons::Interface() const {
    return gameObject().GetScene().FindObjectOfType<Hud>();
}

AttackAbility* PlayerWeapons::Equip(const char* kind, int type, int colour,
                                    const std::vector<Ref<AttackAbility>>& abilities,
                                    const std::vector<std::string>* templates) {
    const size_t index = static_cast<size_t>(type - 1);
    // Types count from 1, and each type has a run of ColorsPerWeapon templates in colour order.
    // Type 2 in colour 1 therefore reads entry ColorsPerWeapon + 1.
    const size_t templateIndex = index * ColorsPerWeapon + static_cast<size_t>(colour);
    AttackAbility* ability = index < abilities.size() ? abilities[index].Get() : nullptr;
    // Both lookups are checked before the ability is touched, so a failed call changes nothing and
    // the caller gets null.
    if (!ability || !templates || templateIndex >= templates->size()) {
        Log::Error(std::string("The hero carries no ") + kind + " of type " + std::to_string(type) + " in colour " +
                   std::to_string(colour) + "; it stays unarmed");
        return nullptr;
    }
    ability->SetBulletTemplate((*templates)[templateIndex]);
    return ability;
}

void PlayerWeapons::ShowOnly(const std::vector<Ref<GameObject>>& objects, int index) {
    // Exactly the model at the index is switched on and the others off; empty entries are skipped.
    for (size_t i = 0; i < objects.size(); ++i)
        if (GameObject* model = objects[i].Get()) model->SetActive(static_cast<int>(i) == index);
}

void PlayerWeapons::UpdateWeapon(const PlayerData& playerData) {
    _equipped = true;
    int colour = playerData.WeaponColor;
    // The colour is added to the template index, so a value of ColorsPerWeapon would pick the
    // first template of the next weapon type.
    if (colour < 0 || colour >= ColorsPerWeapon) {
        Log::Error("Saved player has WeaponColor " + std::to_string(colour) + "; using colour 0");
        colour = 0;
    }
    Hud* hud = Interface();

    // A type below 1 means no sword, which is not an error. It must be caught here because Equip
    // subtracts 1 to get its index.
    if (playerData.SwordType < 1) {
        _currentMeleeWeapon.Reset();
    } else if (AttackAbility* sword =
                   Equip("sword", playerData.SwordType, colour, _meleeWeapons, _swordBulletTemplates.get())) {
        _currentMeleeWeapon.Reset(sword);
        if (hud) hud->SetMeleeButtonActive(true);
        if (auto* animator = gameObject().GetComponentInChildren<Animator>())
            animator->SetFloat("melee_attack_speed", sword->GetAnimationSpeed());
        ShowOnly(_meleeWeaponObjects, playerData.SwordType - 1);
    } else {
        _currentMeleeWeapon.Reset();
    }

    if (playerData.PistolType < 1) {
        _currentPistolWeapon.Reset();
    } else if (AttackAbility* pistol =
                   Equip("pistol", playerData.PistolType, colour, _pistolWeapons, _pistolBulletTemplates.get())) {
        _currentPistolWeapon.Reset(pistol);
        if (hud) hud->SetRangeButtonActive(true);
        ShowOnly(_pistolWeaponObjects, playerData.PistolType - 1);
    } else {
        _currentPistolWeapon.Reset();
    }

    if (playerData.BombsType > 0 && hud)
        hud->SetBombButtonActive(true, false, Inventory::GetInstance().ItemCount(LevelObjectType::Bomb));
}

bool PlayerWeapons::CanMove() const {
    // Each equipped weapon can hold the hero still on its own; an empty slot never does.
    if (_currentMeleeWeapon && !_currentMeleeWeapon->CanMove()) return false;
    if (_currentPistolWeapon && !_currentPistolWeapon->CanMove()) return false;
    return !_bombWeapon || _bombWeapon->CanMove();
}

Vec3 PlayerWeapons::Facing() const {
    const auto* controller = GetComponent<PlayerController>();
    return controller ? controller->RotationVector() : transform().Forward();
}

void PlayerWeapons::MeleeAttack() {
    AttackAbility* sword = _currentMeleeWeapon.Get();
    if (!sword || !sword->IsReady()) return;
    sword->Attack(nullptr, Facing());
    SoundController::Instance().Whoosh();
}

bool PlayerWeapons::RangeAttack() {
    AttackAbility* pistol = _currentPistolWeapon.Get();
    // The result tells the caller whether a shot was really fired: false covers both a missing
    // pistol and one still cooling down.
    if (!pistol || !pistol->IsReady()) return false;
    pistol->Attack(nullptr, Facing());
    return true;
}

void PlayerWeapons::BombAttack() {
    AttackAbility* bombs = _bombWeapon.Get();
    // Readiness comes before the bomb count, so presses during the cooldown do not bring up the
    // message about having run out.
    if (!bombs || !bombs->IsReady()) return;
    Inventory& inventory = Inventory::GetInstance();
    const int count = inventory.ItemCount(LevelObjectType::Bomb);
    if (count <= 0) {
        if (auto* messages = gameObject().GetScene().FindObjectOfType<UIMessageSystem>())
            messages->ShowSmallMessage(Localizer::Get(OutOfBombsTerm));
        return;
    }
    bombs->Attack(nullptr, Facing());
    inventory.UseItem(LevelObjectType::Bomb);
    // The count was read before the bomb was used, hence the minus one: with 3 bombs carried, the
    // button shows 2 after the throw.
    if (Hud* hud = Interface()) hud->SetBombButtonActive(true, false, count - 1);
}

}  // namespace hw
