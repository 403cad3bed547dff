#include "game/scenes/GameScenes.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/content/ContentTemplates.h"
#include "game/level/build/LevelBuilderGame.h"
#include "game/platform/SceneFader.h"
#include "game/room/RoomController.h"
#include "game/scenes/presentation/CameraFollowTo.h"
#include "game/scenes/presentation/MusicPlayer.h"
#include "game/ui/CombatHud.h"
#include "game/ui/PlayerStatusBarHud.h"
#include "game/ui/display/UIMessageSystem.h"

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

// The small message panel near the top of the screen, hidden until a message comes.
void BuildMessages(Scene& scene, GameObject* canvas) {
    GameObject* panel = UI::CreateWidget("SmallMessagePanel", canvas);
    RectTransform::Of(*panel).SetAnchor({0.5f, 0.85f}, {900, 120});
    panel->AddComponent<UiImage>()->Color = Color(0.06f, 0.08f, 0.12f, 0.85f);
    GameObject* icon = UI::CreateWidget("SmallMessageIcon", panel);
    RectTransform::Of(*icon).SetAnchor({0.08f, 0.5f}, {80, 80});
    auto* iconImage = icon->AddComponent<UiImage>();
    Text* text = UI::CreateLabel("SmallMessageText", panel, "", 52);
    panel->SetActive(false);

    auto* messages = scene.CreateObject("UIMessageSystem")->AddComponent<UIMessageSystem>();
    messages->SetSmallMessagePanel(panel);
    messages->SetSmallMessageText(text);
    messages->SetSmallMessageIconImage(iconImage);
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

    GameObject* canvas = &UI::CreateCanvas("Canvas")->gameObject();
    BuildJoystick(canvas);
    BuildMessages(scene, canvas);
    BuildCombatHud(scene, canvas);
    BuildPlayerStatusBar(canvas);

    scene.CreateObject("RoomController")->AddComponent<RoomController>()->SetMainCamera(camera);

    // The builder the room is built with; a builder that adds to it replaces it here.
    auto* builder = scene.CreateObject("LevelBuilder")->AddComponent<LevelBuilderGame>();
    builder->SetRoomTextures(ThemeTextures());
}
}  // namespace

void RegisterGameScenes(Runtime& runtime) { runtime.RegisterScene("GameScene", BuildGameScene); }

}  // namespace hw
