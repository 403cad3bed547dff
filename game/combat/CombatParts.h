#pragma once
// What combat asks of the subsystems above it. Each interface is implemented by the component
// named beside it; combat finds them by a scene search by the interface (or on the dying
// object), so a scene without such a component simply finds none.
//
//   EnemyDeathListener  RoomController: counts down the room's enemies, clears the room
//   BombLock            UsableObjectController: a bomb-locked door's lock, opened by any blast
//   DeathLoot           DropAbility: the loot that a dying object throws

namespace hw {

class EnemyDeathListener {
public:
    virtual ~EnemyDeathListener() = default;
    // One call per enemy that dies, before it leaves the scene.
    virtual void EnemyDead() = 0;
};

class BombLock {
public:
    virtual ~BombLock() = default;
    // A bomb went off somewhere in the room; only the locks of bomb doors answer.
    virtual void BombExploded() = 0;
};

class DeathLoot {
public:
    virtual ~DeathLoot() = default;
    virtual void Drop() = 0;
};

}  // namespace hw
