#include "game/scenes/RestartMenuController.h"

#include "game/platform/SceneFader.h"
#include "game/presentation/ComixController.h"
#include "game/scenes/GameSettings.h"
#include "game/state/GameData.h"

namespace hw {

namespace {
void FadeTo(const std::string& scene) {
    SceneFader& fader = SceneFader::Instance();
    fader.SetFadeTime(RestartMenuController::FadeTime);
    fader.SetShowLoadingText(true);
    fader.LoadScene(scene);
}
}  // namespace

void RestartMenuController::Continue() { FadeTo("GameScene"); }

void RestartMenuController::NewGame() { ComixController::ShowComix(1, FadeTime); }

void RestartMenuController::MainMenu() { FadeTo("MainMenuScene"); }

void RestartMenuController::ResetGameAndStartNew() {
    GameData::FullResetGameData();
    // The settings went with the store: the defaults hold from now, not from the next start.
    GameSettings::ApplySaved();
    NewGame();
}

}  // namespace hw
