#include "game/scenes/MenuScenes.h"

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiImage.h"
#include "game/platform/PrefStore.h"
#include "game/platform/SceneFader.h"

namespace hw {

namespace {
void Go(const std::string& scene) {
    SceneFader& fader = SceneFader::Instance();
    fader.SetFadeTime(0.2f);
    fader.SetShowLoadingText(true);
    fader.LoadScene(scene);
}

GameObject* MenuCanvas(Scene& scene, const std::string& title, Color background) {
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->AddComponent<Camera>()->BackgroundColor = background;
    GameObject* canvas = &UI::CreateCanvas("Canvas")->gameObject();
    GameObject* band = UI::CreateWidget("TitleBand", canvas);
    RectTransform::Of(*band).SetAnchor({0.5f, 0.75f}, {1400, 200});
    UI::CreateLabel("Title", band, title, 110);
    return canvas;
}

// A labelled button at a height (fraction of the screen) that runs `onPress`.
GameObject* MenuButton(GameObject* canvas, const std::string& name, const std::string& label, float height,
                       std::function<void()> onPress) {
    GameObject* button = UI::CreateWidget(name, canvas);
    RectTransform::Of(*button).SetAnchor({0.5f, height}, {620, 150});
    button->AddComponent<UiImage>()->Color = Color::Hex(0x3c8c5a);
    button->AddComponent<Button>()->AddListener(std::move(onPress));
    UI::CreateLabel("Label", button, label, 64);
    return button;
}

void BuildMainMenu(Scene& scene) {
    GameObject* canvas = MenuCanvas(scene, "Hatchworks", Color::Hex(0x1d2733));
    bool saved = !PrefStore::Instance().GetString("player-data").empty();
    MenuButton(canvas, "ContinueButton", "Continue", 0.4f, [] { Go("GameScene"); })->SetActive(saved);
    MenuButton(canvas, "NewGameButton", "New game", 0.4f, [] { Go("GameScene"); })->SetActive(!saved);
}

void BuildGameOver(Scene& scene) {
    GameObject* canvas = MenuCanvas(scene, "Game over", Color::Hex(0x2a1416));
    MenuButton(canvas, "ContinueButton", "Continue", 0.45f, [] { Go("GameScene"); });
    MenuButton(canvas, "MainMenuButton", "Main menu", 0.25f, [] { Go("MainMenuScene"); });
}
}  // namespace

void RegisterMenuScenes(Runtime& runtime) {
    runtime.RegisterScene("MainMenuScene", BuildMainMenu);
    runtime.RegisterScene("GameOverScene", BuildGameOver);
}

}  // namespace hw
