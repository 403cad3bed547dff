#pragma once
// What the room controller asks of the room's own usable objects when it restores a room. Each
// interface is implemented by the component named beside it; the controller finds them by a
// scene search by the interface, so a room without such a component simply finds none.
//
//   RoomChest             ChestUsableObjectController
//   RoomUsableDetector    UsableObjectsDetector (on the hero; switched off in the dark rooms)

#include "game/level/records/LevelObjectType.h"

namespace hw {

class RoomChest {
public:
    virtual ~RoomChest() = default;
    virtual LevelObjectType ChestType() const = 0;
    // Shows the chest opened: lid gone, no trigger, no usable component. No sound, no save.
    virtual void SetAlreadyActivated() = 0;
};

class RoomUsableDetector {
public:
    virtual ~RoomUsableDetector() = default;
    virtual void SetDetectorEnabled(bool enabled) = 0;
};

}  // namespace hw
