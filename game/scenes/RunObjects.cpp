/*
 * Creates the services of the run and, once, an object with the screen tools. Later calls find
 * s_tools set and return before a second set is added or the fade-in starts again.
 */
#include "game/scenes/RunObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "game/platform/DeveloperMode.h"
#include "game/platform/GamePause.h"
#include "game/platform/SceneFader.h"
#include "game/presentation/MusicPlayer.h"
#include "game/presentation/MyScreenCapture.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/TimeController.h"
#include "game/scenes/GameSettings.h"

namespace hw {

namespace {
Ref<GameObject> s_tools;
}

void EnsureRunObjects() {
    MusicPlayer::Instance();
    SoundController::Instance();
    GamePause::Instance();
    SceneFader& fader = SceneFader::Instance();
    if (s_tools) return;
    GameObject* tools = ActiveScene().CreateObject("ScreenTools");
    // Without this the tools would go with the scene that happened to be active when they were
    // made.
    tools->SetSurvivesLoad(true);
    tools->AddComponent<MyScreenCapture>();
    tools->AddComponent<GameSettings>();
    if (DeveloperMode::Enabled()) tools->AddComponent<TimeController>();
    s_tools.Reset(tools);
    fader.FadeIn();
}

}  // namespace hw
