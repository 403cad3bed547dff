/*
 * Builds the scene in which a room is played and registers it with the runtime under the name
 * "GameScene". The builder sets up the camera, the HUD, the message layer, the pause controllers,
 * the room controller and the level builder, passing each the objects it depends on. UI parents
 * are created before their children, and what is added to the canvas later lies above what came
 * earlier. The pause menu is the exception: only its button exists from the start, and a stored
 * callback builds the rest.
 */
#include "game/scenes/GameScenes.h"

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/builders/LevelBuilderPlayer.h"
#include "game/content/ContentTemplates.h"
#include "game/presentation/CameraFollowTo.h"
#include "game/presentation/CameraStates.h"
#include "game/presentation/SoundVolumeController.h"
#include "game/room/RoomController.h"
#include "game/scenes/MenuStyle.h"
#include "game/scenes/PauseMenuController.h"
#include "game/scenes/RestartMenuController.h"
#include "game/scenes/RunObjects.h"
#include "game/scenes/SettingsPanel.h"
#include "game/ui/CombatHud.h"
#include "game/ui/HudStyle.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/InterfaceController.h"
#include "game/ui/InterfaceLayout.h"
#include "game/ui/PlayerStatusBarHud.h"

namespace hw {

namespace {
// The on-screen stick, bottom left: a faint ring with a knob that follows the thumb.
void BuildJoystick(GameObject* canvas) {
    // The stick's own disc is the part that takes the touch. The ring and the knob are its
    // children and lie on top of it.
    GameObject* stick = UI::CreateWidget("Joystick", canvas);
    RectTransform::Of(*stick).SetAnchor({0.12f, 0.2f}, {320, 320});
    auto* base = stick->AddComponent<UiImage>();
    base->Sprite = SpriteShape::Circle;
    base->Color = Color(0.02f, 0.03f, 0.06f, 0.28f);
    GameObject* ring = UI::CreateWidget("Ring", stick);
    RectTransform::Of(*ring).Stretch();
    auto* ringImage = ring->AddComponent<UiImage>();
    ringImage->Sprite = SpriteShape::Ring;
    ringImage->Color = Color(1, 1, 1, 0.35f);
    // Left as a raycast target, the ring would catch a thumb meant for the stick under it. The
    // knob is taken out of raycasts for the same reason.
    ringImage->RaycastTarget = false;
    GameObject* knob = UI::CreateWidget("Knob", stick);
    RectTransform::Of(*knob).SizeDelta = {140, 140};
    auto* knobImage = knob->AddComponent<UiImage>();
    knobImage->Sprite = SpriteShape::Circle;
    knobImage->Color = Color(0.93f, 0.96f, 1.0f, 0.75f);
    knobImage->RaycastTarget = false;
    stick->AddComponent<Joystick>()->Handle = &RectTransform::Of(*knob);
}

// The on-screen pause button at the top of the screen, between the keys and the coins.
void BuildPauseButton(GameObject* canvas, Ref<PauseMenuController> pause) {
    GameObject* button = HudWidgets::RoundIconButton(canvas, "PauseButton", HudIcon::Pause, {0.5f, 0.95f}, 100,
                                                     HudStyle::PauseButton);
    // The listener keeps its own copy of the Ref and tests it at each press, so an empty one makes
    // the press do nothing.
    button->GetComponent<Button>()->AddListener([pause] {
        if (pause) pause->Open();
    });
}

// The pause menu over the room, on its own canvas above the HUD: resume, settings, main menu.
void BuildPauseCanvas(PauseMenuController& pause, SoundVolumeController& volume) {
    using MenuStyle::ButtonKind;
    // The button callbacks outlive this function, so they capture this Ref by value instead of the
    // reference parameter.
    Ref<PauseMenuController> p(&pause);
    GameObject* canvas = MenuStyle::Canvas("PauseCanvas", 50);
    // The card and the settings panel are both children of this veil, so switching the veil off
    // hides the whole menu, whichever of the two was showing.
    GameObject* menu = MenuStyle::Dim(canvas, "PauseMenu");
    GameObject* card = MenuStyle::Panel(menu, "PausePanel", {0.5f, 0.5f}, {900, 720});
    MenuStyle::Label(card, "PauseTitle", "Pause", {0.5f, 0.85f}, {800, 120}, 90, MenuStyle::TitleColor);
    MenuStyle::Button(card, "ResumeButton", "Resume", {0.5f, 0.6f}, [p] {
        if (p) p->Close();
    });
    MenuStyle::Button(card, "SettingsButton", "Settings", {0.5f, 0.4f}, [p] {
        if (p) p->SettingsButtonClicked();
    }, ButtonKind::Secondary);
    MenuStyle::Button(card, "MainMenuButton", "MainMenu", {0.5f, 0.2f}, [p] {
        if (p) p->MainMenuButtonClicked();
    }, ButtonKind::Secondary);

    GameObject* settings = MenuStyle::Panel(menu, "SettingsPanel", {0.5f, 0.5f}, {1640, 700});
    MenuStyle::Label(settings, "SettingsTitle", "Settings", {0.5f, 0.9f}, {1200, 100}, 72, MenuStyle::TitleColor);
    BuildSettings(settings, {0.5f, 0.52f}, {1500, 400}, volume);
    MenuStyle::Button(settings, "CloseSettingsButton", "Back", {0.5f, 0.12f}, [p] {
        if (p) p->CloseSettingsButtonClicked();
    }, ButtonKind::Primary, MenuStyle::SmallButtonSize);
    // Both start inactive: building the canvas shows nothing by itself, and the settings stay
    // hidden behind the card when the menu is first switched on.
    settings->SetActive(false);
    menu->SetActive(false);
    pause.SetMenu(menu);
    pause.SetPanel(card);
    pause.SetSettingsPanel(settings);
}

// Most rooms are left without a pause: its canvas is built the first time it opens.
void BuildPauseMenu(Scene& scene, GameObject* hud) {
    // The three controllers share one object outside the canvases, so hiding the HUD or the menu
    // does not switch them off.
    GameObject* controllers = scene.CreateObject("PauseMenuController");
    auto* pause = controllers->AddComponent<PauseMenuController>();
    controllers->AddComponent<RestartMenuController>();
    auto* volume = controllers->AddComponent<SoundVolumeController>();
    Ref<PauseMenuController> p(pause);
    BuildPauseButton(hud, p);
    Ref<SoundVolumeController> v(volume);
    // Runs long after this function has returned, hence the two Refs. BuildPauseCanvas hands the
    // menu, card and settings panel back to the controller through its setters; if either Ref is
    // empty, nothing is built.
    pause->SetMenuBuilder([p, v] {
        if (p && v) BuildPauseCanvas(*p, *v);
    });
}

void BuildGameScene(Scene& scene) {
    EnsureRunObjects();

    scene.CreateObject("LevelRoot");

    GameObject* cameraObject = scene.CreateObject("Main Camera");
    // From 10.5 up and 6.6 behind the point it looks at, the camera faces down at about 58
    // degrees.
    cameraObject->transform().SetPosition({0, 10.5f, -6.2f});
    cameraObject->transform().LookAt({0, 0, 0.4f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->FieldOfView = 45;
    // The target is given by name, and the player is not created in this function. Renaming the
    // player's object means changing this string too.
    cameraObject->AddComponent<CameraFollowTo>()->SetObjectNameToFollow("Player");
    CameraStates::AddCameraStates(*cameraObject);

    // The HUD sits in "MainCanvas" (the shooting range hides it); the menus and then the
    // messages lie above it.
    GameObject* canvas = &UI::CreateCanvas("Canvas")->gameObject();
    GameObject* mainCanvas = UI::CreateWidget("MainCanvas", canvas);
    RectTransform::Of(*mainCanvas).Stretch();
    BuildJoystick(mainCanvas);
    // This has to come before BuildInterface, which takes the returned controller by reference.
    InterfaceController* hud = BuildCombatHud(scene, mainCanvas);
    BuildPlayerStatusBar(mainCanvas);
    BuildInterface(scene, canvas, mainCanvas, *hud);
    BuildMessages(scene, canvas);
    // The pause button goes into "MainCanvas" with the rest of the HUD, so it disappears whenever
    // that is hidden.
    BuildPauseMenu(scene, mainCanvas);

    scene.CreateObject("RoomController")->AddComponent<RoomController>()->SetMainCamera(camera);

    // The builder the room is built with; a builder that adds to it replaces it here.
    auto* builder = scene.CreateObject("LevelBuilder")->AddComponent<LevelBuilderPlayer>();
    builder->SetRoomTextures(ThemeTextures());
}
}  // namespace

void RegisterGameScenes(Runtime& runtime) { runtime.RegisterScene("GameScene", BuildGameScene); }

}  // namespace hw
