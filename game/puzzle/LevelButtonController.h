#pragma once
// The switches. A switch knows no target: pressed, it looks up one object of the target family
// (ActivatableObjectController) in the scene and activates it with its LogicNumber; when the
// room holds no target at all, it clears the room itself (PuzzleRoom::ActivateRoomAndSave).
// Which target a press reaches in a room with several is not defined.
//
//   BigLevelButtonController        a button that projectiles press (not bombs, not bodies);
//                                   dead for _cooldown seconds after each press
//   FloorButtonController           the plate that the puzzle ball presses: it turns green,
//                                   sounds, sends 0 to a target and always clears the room
//   PuzzleBigLevelButtonController  the column button: toggles every column, nothing else
//
// Expects of its object: a big button's trigger area on the button's own object (solid
// parts belong on children, so only the area presses it). A floor button: a renderer on it or
// a child (turned green) and, optionally, an AudioSource with its press sound.

#include "engine/core/Component.h"
#include "game/puzzle/RoomPuzzles.h"

namespace hw {

class ActivatableObjectController;

class LevelButtonController : public Component {
public:
    int LogicNumber = 1;

    virtual void Activate();

    // The target a press reaches: any live member of the family (an opened floor, gone at
    // the end of the frame, no longer counts); none when the room has none.
    static ActivatableObjectController* FindTarget();
};

class BigLevelButtonController : public LevelButtonController {
public:
    // Live again after this dead time.
    static constexpr float _cooldown = 0.1f;

    void EnableBack() { _enabled = true; }
    bool IsLive() const { return _enabled; }

protected:
    void OnTriggerEnter(Collider& other) override;

private:
    bool _enabled = true;
};

class FloorButtonController : public LevelButtonController, public RoomFloorButton {
public:
    void Activate() override;
    void ActivateOnlyVisual() override;
};

class PuzzleBigLevelButtonController : public BigLevelButtonController {
public:
    void Activate() override;
};

}  // namespace hw
