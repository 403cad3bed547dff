#pragma once
// What the room controller asks of the puzzles when it restores a cleared room. Each interface
// is implemented by the puzzle component named beside it; the controller finds them by a scene
// search by the interface, so a room without such a puzzle simply finds none.
//
//   RoomPuzzleBall        PuzzleBallController
//   RoomFloorButton       FloorButtonController
//   RoomLogicMachine      LogicMachineController
//   RoomElectricGenerator ElectricGeneratorController
//
// And what the Use button asks of them (the usable objects sit above the puzzles):
//
//   RoomShootingRange     ShootingRangeController (the terminal starts it after payment)
//   RoomAquarium          AquariumController (the aquarium's usable object hands on the feed)

namespace hw {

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
    // The generator's terminal was used: power on and remember it.
    virtual void TurnOnAndSave() = 0;
};

class RoomShootingRange {
public:
    virtual ~RoomShootingRange() = default;
    virtual void StartShooting() = 0;
};

class RoomAquarium {
public:
    virtual ~RoomAquarium() = default;
    // The hero holds some feed: throw one and open its reward.
    virtual void ThrowFeed() = 0;
};

}  // namespace hw
