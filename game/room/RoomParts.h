#pragma once
// What the room controller asks of the components of other subsystems when it restores a room.
// Each interface is implemented by the component named beside it; the controller finds them by
// a scene search by the interface, so a room without such a component simply finds none.
//
//   RoomEnemy             EnemyController: counts towards clearing the room (with a DamageableObject)
//   RoomChest             ChestUsableObjectController
//   RoomPuzzleBall        PuzzleBallController
//   RoomFloorButton       FloorButtonController
//   RoomLogicMachine      LogicMachineController
//   RoomElectricGenerator ElectricGeneratorController
//   RoomFinalBossComputer FinalBossComputerController
//   RoomUsableDetector    UsableObjectsDetector (on the hero; switched off in the dark rooms)

#include "game/level/LevelObjectType.h"

namespace hw {

class RoomEnemy {
public:
    virtual ~RoomEnemy() = default;
};

class RoomChest {
public:
    virtual ~RoomChest() = default;
    virtual LevelObjectType ChestType() const = 0;
    // Shows the chest opened: lid gone, no trigger, no usable component. No sound, no save.
    virtual void SetAlreadyActivated() = 0;
};

class RoomPuzzleBall {
public:
    virtual ~RoomPuzzleBall() = default;
    // Leaves the ball inert where it stands (its controller removes itself).
    virtual void RemoveController() = 0;
};

class RoomFloorButton {
public:
    virtual ~RoomFloorButton() = default;
    // The plate shown pressed, without pressing it.
    virtual void ActivateOnlyVisual() = 0;
};

class RoomLogicMachine {
public:
    virtual ~RoomLogicMachine() = default;
    virtual void FullyActivate(bool sound) = 0;
};

class RoomElectricGenerator {
public:
    virtual ~RoomElectricGenerator() = default;
    virtual void TurnOnOnlyTerminalVisual() = 0;
    virtual void TurnOnVisual() = 0;
};

class RoomFinalBossComputer {
public:
    virtual ~RoomFinalBossComputer() = default;
    virtual void TurnOff() = 0;
};

class RoomUsableDetector {
public:
    virtual ~RoomUsableDetector() = default;
    virtual void SetDetectorEnabled(bool enabled) = 0;
};

}  // namespace hw
