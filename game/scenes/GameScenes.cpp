#include "game/scenes/GameScenes.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/content/ContentTemplates.h"
#include "game/level/build/LevelBuilderPlayer.h"
#include "game/platform/SceneFader.h"
#include "game/room/RoomController.h"
#include "game/scenes/presentation/CameraFollowTo.h"
#include "game/scenes/presentation/MusicPlayer.h"
#include "game/ui/CombatHud.h"
#include "game/ui/InterfaceController.h"
#include "game/ui/InterfaceLayout.h"
#include "game/ui/PlayerStatusBarHud.h"

namespace hw {

namespace {
// The on-screen stick, bottom left: a faint ring with a knob that follows the thumb.
void BuildJoystick(GameObject* canvas) {
    GameObject* stick = UI::CreateWidget("Joystick", canvas);
    RectTransform::Of(*stick).SetAnchor({0.12f, 0.2f}, {320, 320});
    auto* ring = stick->AddComponent<UiImage>();
    ring->Sprite = SpriteShape::Circle;
    ring->Color = Color(1, 1, 1, 0.2f);
    GameObject* knob = UI::CreateWidget("Knob", stick);
    RectTransform::Of(*knob).SizeDelta = {130, 130};
    auto* knobImage = knob->AddComponent<UiImage>();
    knobImage->Sprite = SpriteShape::Circle;
    knobImage->Color = Color(1, 1, 1, 0.6f);
    knobImage->RaycastTarget = false;
    stick->AddComponent<Joystick>()->Handle = &RectTransform::Of(*knob);
}

void BuildGameScene(Scene& scene) {
    // The run's single fader and music player; created by the first scene that needs them.
    SceneFader::Instance();
    MusicPlayer::Instance();

    scene.CreateObject("LevelRoot");

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform().SetPosition({0, 10.5f, -6.2f});
    cameraObject->transform().LookAt({0, 0, 0.4f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->FieldOfView = 45;
    cameraObject->AddComponent<CameraFollowTo>()->SetObjectNameToFollow("Player");

    // The HUD sits in "MainCanvas" (the shooting range hides it); the menus and then the
    // messages lie above it.
    GameObject* canvas = &UI::CreateCanvas("Canvas")->gameObject();
    GameObject* mainCanvas = UI::CreateWidget("MainCanvas", canvas);
    RectTransform::Of(*mainCanvas).Stretch();
    BuildJoystick(mainCanvas);
    InterfaceController* hud = BuildCombatHud(scene, mainCanvas);
    BuildPlayerStatusBar(mainCanvas);
    BuildInterface(scene, canvas, mainCanvas, *hud);
    BuildMessages(scene, canvas);

    scene.CreateObject("RoomController")->AddComponent<RoomController>()->SetMainCamera(camera);

    // The builder the room is built with; a builder that adds to it replaces it here.
    auto* builder = scene.CreateObject("LevelBuilder")->AddComponent<LevelBuilderPlayer>();
    builder->SetRoomTextures(ThemeTextures());
}
}  // namespace

void RegisterGameScenes(Runtime& runtime) { runtime.RegisterScene("GameScene", BuildGameScene); }

}  // namespace hw
