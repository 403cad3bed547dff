#pragma once
// What the autoplay sees of the room on screen, read from the scene as a player reads the
// screen: the hero and his health and weapons, the fighters, the shots in the air, the things
// he can use, the doors. Reading only: nothing here changes the scene.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "game/level/Direction.h"
#include "game/level/LevelObjectType.h"

namespace hw {
class AttackAbility;
class DoorController;
class GameObject;
class PlayerController;
class PlayerWeapons;
class UsableObjectController;
}  // namespace hw

namespace hw::autoplay {

struct Foe {
    GameObject* object = nullptr;
    Vec3 position;
    float health = 0;
    float radius = 0.5f;
    bool boss = false;
};

struct Thing {
    UsableObjectController* usable = nullptr;
    GameObject* object = nullptr;
    LevelObjectType type = LevelObjectType::None;
    Vec3 position;
    int price = 0;
};

class Sight {
public:
    explicit Sight(Runtime& runtime) : _runtime(runtime) {}

    Scene& GetScene() const { return _runtime.GetScene(); }
    // The hero while he lives ("Player"-tagged).
    GameObject* Hero() const;
    PlayerController* HeroControl() const;
    PlayerWeapons* Weapons() const;
    // The hero can be steered: alive, his controls on (not falling, not in a scripted moment).
    bool HeroFree() const;
    Vec3 HeroPosition() const;
    Vec3 Facing() const;
    float Health() const;
    float MaxHealth() const;
    bool Jumping() const;

    AttackAbility* Sword() const;
    AttackAbility* Pistol() const;
    AttackAbility* BombThrower() const;

    // Fighters that count towards clearing the room, still alive.
    std::vector<Foe> Foes() const;
    // Things with a Use effect that can still be used, optionally of one type.
    std::vector<Thing> Usables(std::optional<LevelObjectType> type = std::nullopt) const;
    std::vector<DoorController*> Doors() const;
    // Active objects with this name (roots and children).
    std::vector<GameObject*> Named(const std::string& name) const;

private:
    Runtime& _runtime;
};

// The level direction of a door side.
Vec3 SideVector(Direction side);

}  // namespace hw::autoplay
