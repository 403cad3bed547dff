#pragma once
// Marks an object that the hero's Use button acts on; its Type selects the effect and a Price
// above 0 offers it for sale. Doors attach one with their lock (key, bomb and hidden doors).
// The Use effects themselves belong to the usable-objects work; this carries the data they read.

#include "engine/core/Component.h"
#include "game/combat/CombatParts.h"
#include "game/level/records/LevelObjectType.h"

namespace hw {

class UsableObjectController : public Component, public BombLock {
public:
    LevelObjectType Type = LevelObjectType::None;
    int Price = 0;

    // Chests open and record the room's collectable; every other object does nothing.
    virtual void ActivateChest() {}

    // A bomb went off in the room: the bomb door this lock belongs to opens for good, and the
    // lock goes with it.
    void ExplodeDoor();
    // Only the lock of a bomb door answers a blast.
    void BombExploded() override;
};

}  // namespace hw
