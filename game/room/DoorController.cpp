/*
 * Keeps a door's status, animation, lamps and usable lock in step. Lock and Unlock both write
 * DoorStatus first, then play an animator state and refresh the lamps, which read that status. The
 * three public unlock methods share Unlock and differ in the animator state they play and in
 * whether the world record is saved.
 */
#include "game/room/DoorController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/room/UsableObjectController.h"
#include "game/state/GameData.h"
#include "game/state/WorldData.h"

namespace hw {

void DoorController::Lock(hw::DoorStatus doorStatus) {
    DoorStatus = doorStatus;
    switch (doorStatus) {
        case hw::DoorStatus::LockedSilver:
            // The usable part is attached even if the renderer or the mesh is missing; then only
            // the door's look stays as it was.
            AttachUsable(_lockedCollider.Get(), LevelObjectType::LockedSilverDoor);
            if (MeshRenderer* renderer = MeshFilter(); renderer && _lockedSilverMesh) renderer->SetMesh(_lockedSilverMesh);
            break;
        case hw::DoorStatus::BombLocked:
            if (GameObject* rubble = _bombLockedObject.Get()) {
                rubble->SetActive(true);
                // Here the rubble itself becomes the usable object instead of the locked collider,
                // so hiding the rubble in Unlock also takes the lock's usable part away.
                AttachUsable(rubble, LevelObjectType::LockedBombDoor);
            }
            break;
        case hw::DoorStatus::LockedGold:
            AttachUsable(_lockedCollider.Get(), LevelObjectType::LockedGoldDoor);
            if (MeshRenderer* renderer = MeshFilter(); renderer && _lockedGoldMesh) renderer->SetMesh(_lockedGoldMesh);
            break;
        case hw::DoorStatus::Hidden:
            AttachUsable(_lockedCollider.Get(), LevelObjectType::HiddenDoor);
            break;
        // Other statuses get no usable object, so the hero has nothing here to open them with;
        // they still play the lock state.
        default:
            break;
    }
    Play("Lock");
    UpdateLight();
}

void DoorController::AttachUsable(GameObject* object, LevelObjectType type) {
    if (!object) return;
    auto* usable = object->AddComponent<UsableObjectController>();
    usable->Type = type;
    // The lock type alone says what opening takes; no price is asked on top.
    usable->Price = 0;
}

void DoorController::UnlockWithAnimation() { Unlock("Openning"); }

void DoorController::UnlockInstantly() { Unlock("Open"); }

void DoorController::Unlock(const char* state) {
    if (GameObject* rubble = _bombLockedObject.Get(); rubble && rubble->ActiveSelf()) rubble->SetActive(false);
    DoorStatus = hw::DoorStatus::Opened;
    Play(state);
    UpdateLight();
}

void DoorController::UnlockWithAnimationAndSave() {
    UnlockWithAnimation();
    WorldData& world = WorldData::GetWorld();
    // The door is identified by the pair of rooms it joins, so this must run while the current
    // room is still the one the hero stands in.
    world.UnlockDoor(GameData::GetCurrentRoomCoordinates(), DestinationRoomCoordinate);
    world.Save();
}

void DoorController::UpdateLight() {
    // Every status except Opened counts as closed, so exactly one of the two lamps is meant to be
    // lit.
    bool open = DoorStatus == hw::DoorStatus::Opened;
    if (GameObject* light = _openLight.Get()) light->SetActive(open);
    if (GameObject* light = _closedLight.Get()) light->SetActive(!open);
}

void DoorController::Play(const char* state) {
    if (Animator* animator = gameObject().GetComponentInChildren<Animator>(true)) animator->Play(state);
}

}  // namespace hw
