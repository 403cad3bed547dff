#include "game/room/UsableObjectController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/room/DoorController.h"

namespace hw {

void UsableObjectController::BombExploded() {
    if (Type == LevelObjectType::LockedBombDoor) ExplodeDoor();
}

void UsableObjectController::ExplodeDoor() {
    if (auto* door = gameObject().GetComponentInParent<DoorController>()) door->UnlockWithAnimationAndSave();
    Destroy(this);
}

}  // namespace hw
