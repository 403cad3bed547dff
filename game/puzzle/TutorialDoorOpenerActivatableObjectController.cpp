/*
 * Runs the door-opening scene as a coroutine started by Activate. Play switches off the hero and
 * the camera's follower, since both would otherwise keep acting during the glides, and switches
 * them on again as its last step. The hero, camera object and follower are held in Refs and tested
 * before use, so a missing one only skips its own part.
 */
#include "game/puzzle/TutorialDoorOpenerActivatableObjectController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/combat/PlayerController.h"
#include "game/presentation/CameraFollowTo.h"
#include "game/puzzle/RoomPuzzles.h"
#include "game/state/GameData.h"

namespace hw {

void TutorialDoorOpenerActivatableObjectController::Activate(int) {
    if (_activated) return;
    PuzzleRoom* room = ActiveScene().FindObjectOfType<PuzzleRoom>();
    if (room && room->FirstDoorOpened()) return;
    // Set only after the door check, so a call that finds the door already open leaves the flag
    // false.
    _activated = true;
    // Raised only from 0, so later story progress is never set back.
    if (GameData::GetData(DataKey::StorylineProgress) == 0) GameData::SetData(DataKey::StorylineProgress, 1);
    StartCoroutine(Play());
}

Routine TutorialDoorOpenerActivatableObjectController::Glide(Transform* camera, Vec3 destination) {
    while (Vec3::Distance(camera->Position(), destination) > ArriveDistance) {
        const Vec3 at = camera->Position();
        // Never past the destination, however long the frame.
        const float t = std::min(Time::DeltaTime() * GlideSpeed / Vec3::Distance(at, destination), 1.0f);
        camera->SetPosition(Vec3::Lerp(at, destination, t));
        co_await NextFrame();
    }
}

Routine TutorialDoorOpenerActivatableObjectController::Play() {
    _playing = true;
    Scene& scene = gameObject().GetScene();
    Ref<PlayerController> hero(scene.FindObjectOfType<PlayerController>());
    Camera* camera = Camera::Main();
    Ref<GameObject> cameraObject(camera ? &camera->gameObject() : nullptr);
    Ref<CameraFollowTo> follow(cameraObject ? cameraObject->GetComponent<CameraFollowTo>() : nullptr);
    if (hero) hero->SetEnabled(false);
    if (follow) follow->SetEnabled(false);

    Vec3 offset;
    if (hero && cameraObject) {
        // Taken before the camera moves and used for both glides. With the camera at (0, 10, -6)
        // and the hero at (0, 0, 2) it is (0, 10, -8), so the view position becomes (0, 10, -11).
        offset = cameraObject->transform().Position() - hero->transform().Position();
        co_await Glide(&cameraObject->transform(), ViewPoint + offset);
    }
    co_await WaitSeconds(WaitBeforeOpening);
    if (PuzzleRoom* room = scene.FindObjectOfType<PuzzleRoom>()) room->ActivateRoomAndSave();
    co_await WaitSeconds(WaitAfterOpening);
    if (hero && cameraObject) {
        const Vec3 back = hero->transform().Position();
        co_await Glide(&cameraObject->transform(), Vec3{back.x, 0, back.z} + offset);
    }

    if (hero) hero->SetEnabled(true);
    if (follow) follow->SetEnabled(true);
    _playing = false;
}

}  // namespace hw
