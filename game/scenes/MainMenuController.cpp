/*
 * Handles the buttons of the main menu by switching its panels, opening links, loading the credits
 * or passing the reset on to the scene's RestartMenuController. The scene's builder supplies the
 * buttons and panels through the setters. Panel handlers work in pairs, one undoing the other.
 */
#include "game/scenes/MainMenuController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/platform/AppServices.h"
#include "game/platform/Constants.h"
#include "game/platform/PrefStore.h"
#include "game/platform/SceneFader.h"
#include "game/presentation/MusicPlayer.h"
#include "game/scenes/RestartMenuController.h"

namespace hw {

namespace {
// An empty Ref is skipped, so a scene may leave out any of these parts.
void Show(Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void MainMenuController::Start() {
    ShowEntryButtons();
    MusicPlayer::Instance().PlayBase();
}

void MainMenuController::ShowEntryButtons() {
    // Only the presence of a record counts here; its contents are not checked.
    const bool saved = !PrefStore::Instance().GetString("player-data").empty();
    Show(_continueButton, saved);
    Show(_newGameButton, !saved);
    Show(_vkButton, AppServices::SystemLanguage() == "Russian");
}

void MainMenuController::CreditsButtonClicked() {
    SceneFader& fader = SceneFader::Instance();
    // The fader is a shared instance, so its fade time and loading text are set before the load
    // that uses them.
    fader.SetFadeTime(0.2f);
    fader.SetShowLoadingText(true);
    fader.LoadScene("CreditsScene");
}

void MainMenuController::RateUsButtonClicked() { AppServices::OpenUrl(Constants::GetCurrentPlatformAppLink()); }

void MainMenuController::ResetButtonClicked() {
    Show(_additionalMenu, false);
    Show(_resetConfirmationMenu, true);
}

void MainMenuController::CancelResetButtonClicked() {
    Show(_additionalMenu, true);
    Show(_resetConfirmationMenu, false);
}

void MainMenuController::AcceptResetButtonClicked() {
    // Looks in this object's own scene; without a RestartMenuController there, accepting does
    // nothing.
    if (auto* restart = gameObject().GetScene().FindObjectOfType<RestartMenuController>()) restart->ResetGameAndStartNew();
}

void MainMenuController::InstagramButtonClicked() { AppServices::OpenUrl(Constants::GetInstagramLink()); }

void MainMenuController::VKButtonClicked() { AppServices::OpenUrl(Constants::GetVkLink()); }

void MainMenuController::AdditionalMenuButtonClicked() {
    Show(_mainPanel, false);
    Show(_additionalMenu, true);
}

void MainMenuController::CloseAdditionalMenuButtonClicked() {
    Show(_additionalMenu, false);
    Show(_mainPanel, true);
}

}  // namespace hw
