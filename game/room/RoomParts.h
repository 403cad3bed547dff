#pragma once
// What the room controller asks of the room's own usable objects when it restores a room. Each
// interface is implemented by the component named beside it; the controller finds them by a
// scene search by the interface, so a room without such a component simply finds none.
//
//   RoomChest             ChestUsableObjectController
//   RoomUsableDetector    UsableObjectsDetector (on the hero; switched off in the dark rooms)
//
// And what the hero's detector and the inventory menu ask of the room builder above them:
//
//   RoomObjectGrid        LevelBuilderPlayer (the builder of the game scene)

#include "engine/core/Math.h"
#include "game/level/LevelCell.h"
#include "game/level/LevelObjectType.h"

namespace hw {

class GameObject;

class RoomChest {
public:
    virtual ~RoomChest() = default;
    virtual LevelObjectType ChestType() const = 0;
    // Shows the chest opened: lid gone, no trigger, no usable component. No sound, no save.
    virtual void SetAlreadyActivated() = 0;
};

class RoomObjectGrid {
public:
    virtual ~RoomObjectGrid() = default;
    // Builds `cell` on the free cell under `worldPosition` and saves the room's placed objects;
    // false, changing nothing, when that cell is taken or outside the room.
    virtual bool TryBuildCellOnWorldCoordinates(const Vec3& worldPosition, const LevelCell& cell) = 0;
    // Frees the cell of an object built from the grid and saves the room's placed objects
    // (also when the object is not in the grid); true when it was found and removed.
    virtual bool RemoveObject(GameObject* objectToRemove) = 0;
};

class RoomUsableDetector {
public:
    virtual ~RoomUsableDetector() = default;
    virtual void SetDetectorEnabled(bool enabled) = 0;
};

}  // namespace hw
