#include "game/room/DoorUser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "game/combat/PlayerSaver.h"
#include "game/platform/PrefStore.h"
#include "game/platform/SceneFader.h"
#include "game/room/DoorController.h"
#include "game/state/GameData.h"

namespace hw {

void DoorUser::OnTriggerEnter(Collider& other) {
    GameObject& object = other.gameObject();
    if (!object.CompareTag("Door")) return;
    DoorController* door = object.GetComponentInParent<DoorController>();
    if (!door) {
        Log::Error("Door trigger '" + object.Name() + "' has no DoorController");
        return;
    }
    if (door->DoorStatus == DoorStatus::Opened) UseDoor(*door);
}

void DoorUser::UseDoor(DoorController& door) {
    SceneFader& fader = SceneFader::Instance();
    // Already on the way out (a second door touched during the fade): moving the world again
    // would skip a room.
    if (fader.InProgress()) return;
    {
        // Where the hero goes and the health he takes along are one change: a kill in between
        // must not leave him in the new room with the old record, or the other way round.
        PrefStore::Group change;
        GameData::SetNewRoom(door.DestinationRoomCoordinate, false);
        if (PlayerSaver* saver = GetComponent<PlayerSaver>()) saver->Save();
    }
    fader.SetFadeTime(FadeTime);
    fader.SetShowLoadingText(false);
    fader.LoadScene(Runtime::Current().ActiveSceneName());
}

}  // namespace hw
