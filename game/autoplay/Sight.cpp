/*
 * Answers questions about the running scene by looking things up afresh on each call, so no answer
 * is stored here and none can go stale between frames. The hero is found by tag, and his controls,
 * weapons and health are fetched from him; when he or the component is missing, the answer is a
 * null pointer, a zero or a default direction. Fighters and usable things are copied into small
 * records with plain pointers back to the scene's objects, which are meant for the frame they were
 * read in.
 */
#include "game/autoplay/Sight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/EnemyController.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerWeapons.h"
#include "game/room/DoorController.h"
#include "game/room/UsableObjectController.h"

namespace hw::autoplay {

GameObject* Sight::Hero() const { return GetScene().FindWithTag("Player"); }

PlayerController* Sight::HeroControl() const {
    GameObject* hero = Hero();
    return hero ? hero->GetComponent<PlayerController>() : nullptr;
}

PlayerWeapons* Sight::Weapons() const {
    GameObject* hero = Hero();
    return hero ? hero->GetComponent<PlayerWeapons>() : nullptr;
}

// False without a hero or his controls, so a true answer also means HeroControl gives a pointer.
bool Sight::HeroFree() const {
    PlayerController* control = HeroControl();
    return control && control->IsActiveAndEnabled();
}

// Without a hero this gives the origin, which is also a real place in the room; check Hero first
// where the difference matters.
Vec3 Sight::HeroPosition() const {
    GameObject* hero = Hero();
    return hero ? hero->transform().Position() : Vec3::Zero();
}

Vec3 Sight::Facing() const {
    PlayerController* control = HeroControl();
    if (!control) return Vec3::Forward();
    const Vec3 v = control->RotationVector();
    // Height is dropped before normalising, so the result is a unit vector on the floor plane. A
    // near-zero direction falls back to forward, as it has no usable heading.
    const Vec3 level{v.x, 0, v.z};
    return level.Length() > 1e-4f ? level.Normalized() : Vec3::Forward();
}

// Zero can mean no hero, no health component or no health left. MaxHealth can be zero as well, so
// test it before dividing by it.
float Sight::Health() const {
    GameObject* hero = Hero();
    auto* health = hero ? hero->GetComponent<DamageableObject>() : nullptr;
    return health ? health->GetHealth() : 0.0f;
}

float Sight::MaxHealth() const {
    GameObject* hero = Hero();
    auto* health = hero ? hero->GetComponent<DamageableObject>() : nullptr;
    return health ? static_cast<float>(health->GetMaxHealth()) : 0.0f;
}

bool Sight::Jumping() const {
    PlayerController* control = HeroControl();
    return control && control->Flying();
}

// Null has two sources here: no weapons component on the hero, or no current weapon of this kind.
// The pistol and bomb lookups follow the same pattern.
AttackAbility* Sight::Sword() const {
    PlayerWeapons* w = Weapons();
    return w ? w->CurrentMeleeWeapon() : nullptr;
}

AttackAbility* Sight::Pistol() const {
    PlayerWeapons* w = Weapons();
    return w ? w->CurrentPistolWeapon() : nullptr;
}

AttackAbility* Sight::BombThrower() const {
    PlayerWeapons* w = Weapons();
    return w ? w->BombWeapon() : nullptr;
}

std::vector<Foe> Sight::Foes() const {
    std::vector<Foe> foes;
    for (EnemyController* enemy : GetScene().FindObjectsOfType<EnemyController>()) {
        GameObject& object = enemy->gameObject();
        auto* health = object.GetComponent<DamageableObject>();
        // Without a health component a fighter cannot be judged alive, so it is left out together
        // with the dead and the switched off.
        if (!health || health->GetHealth() <= 0 || !enemy->IsActiveAndEnabled()) continue;
        Foe foe;
        foe.object = &object;
        foe.position = object.transform().Position();
        foe.health = health->GetHealth();
        // A fighter without a capsule keeps the record's default radius of 0.5.
        if (auto* capsule = object.GetComponent<CapsuleCollider>()) foe.radius = capsule->Radius();
        // Searching from position 0 makes this a prefix test: "BossTwo" counts as a boss,
        // "MiniBoss" does not.
        foe.boss = object.Name().rfind("Boss", 0) == 0;
        foes.push_back(foe);
    }
    return foes;
}

std::vector<Thing> Sight::Usables(std::optional<LevelObjectType> type) const {
    std::vector<Thing> things;
    for (UsableObjectController* usable : GetScene().FindObjectsOfType<UsableObjectController>()) {
        // With no type given, every usable object found is returned.
        if (type && usable->Type != *type) continue;
        Thing thing;
        thing.usable = usable;
        thing.object = &usable->gameObject();
        thing.type = usable->Type;
        thing.position = usable->transform().Position();
        thing.price = usable->Price;
        things.push_back(thing);
    }
    return things;
}

std::vector<DoorController*> Sight::Doors() const { return GetScene().FindObjectsOfType<DoorController>(); }

std::vector<GameObject*> Sight::Named(const std::string& name) const {
    std::vector<GameObject*> found;
    // The scene keeps ownership; the pointers handed out last no longer than its objects. Inactive
    // objects, or those under an inactive parent, are skipped.
    for (const auto& object : GetScene().Objects())
        if (object->Name() == name && object->ActiveInHierarchy()) found.push_back(object.get());
    return found;
}

// Up is +z and right is +x, the same axes the room grid uses. Other values give a zero vector,
// which callers must not normalise.
Vec3 SideVector(Direction side) {
    switch (side) {
        case Direction::Up: return {0, 0, 1};
        case Direction::Down: return {0, 0, -1};
        case Direction::Right: return {1, 0, 0};
        case Direction::Left: return {-1, 0, 0};
        default: return Vec3::Zero();
    }
}

}  // namespace hw::autoplay
