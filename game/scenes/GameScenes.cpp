#include "game/scenes/GameScenes.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ContentTemplates.h"
#include "game/level/LevelBuilderGame.h"
#include "game/platform/SceneFader.h"
#include "game/room/RoomController.h"
#include "game/scenes/CameraFollowTo.h"
#include "game/scenes/MusicPlayer.h"

namespace hw {

namespace {
void BuildGameScene(Scene& scene) {
    // The run's single fader and music player; created by the first scene that needs them.
    SceneFader::Instance();
    MusicPlayer::Instance();

    scene.CreateObject("LevelRoot");

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform().SetPosition({0, 11, -7});
    cameraObject->transform().LookAt(Vec3::Zero());
    auto* camera = cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<CameraFollowTo>()->SetObjectNameToFollow("Player");

    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* stick = scene.CreateObject("Joystick", &canvas->transform());
    RectTransform& stickRect = RectTransform::Of(*stick);
    stickRect.AnchorMin = stickRect.AnchorMax = {0.12f, 0.2f};
    stickRect.SizeDelta = {320, 320};
    stick->AddComponent<Joystick>();

    scene.CreateObject("RoomController")->AddComponent<RoomController>()->SetMainCamera(camera);

    // The builder the room is built with; a builder that adds to it replaces it here.
    auto* builder = scene.CreateObject("LevelBuilder")->AddComponent<LevelBuilderGame>();
    builder->SetRoomTextures(ThemeTextures());
}
}  // namespace

void RegisterGameScenes(Runtime& runtime) { runtime.RegisterScene("GameScene", BuildGameScene); }

}  // namespace hw
