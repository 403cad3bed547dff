#pragma once
// Takes the hero through an open door: the world moves to the room behind it, the hero's health
// goes into the player record, and the scene fades out over 0.2 s (no loading text) and loads
// again, which builds the new room.
//
// Expects of its object: the hero, with a trigger-capable collider and a PlayerSaver. Doors are
// recognised by their trigger's tag "Door"; a door in any state but Opened lets nobody through.

#include "engine/core/Component.h"

namespace hw {

class DoorController;

class DoorUser : public Component {
public:
    static constexpr float FadeTime = 0.2f;

    void UseDoor(DoorController& door);

protected:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hw
