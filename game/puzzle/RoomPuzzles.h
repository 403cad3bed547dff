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
// And what the puzzles ask of the room controller above them:
//
//   PuzzleRoom            RoomController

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

class PuzzleRoom {
public:
    virtual ~PuzzleRoom() = default;
    // Opens the room's activatable floor and its enemy- and room-locked doors, and saves the
    // room as cleared.
    virtual void ActivateRoomAndSave() = 0;
    virtual void EnableLightning(bool enable) = 0;
    // The hero's look-ahead for usable objects (off in the dark generator rooms).
    virtual void SetUsableDetectorEnabled(bool enabled) = 0;
    // Whether the first door that a scene search finds stands open.
    virtual bool FirstDoorOpened() const = 0;
};

}  // namespace hw
