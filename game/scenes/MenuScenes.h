#pragma once
// "MainMenuScene" and "GameOverScene" in their first, plain form: a title and the buttons
// that lead on. The main menu shows "ContinueButton" when a game is saved ("player-data"),
// otherwise "NewGameButton"; both enter "GameScene". The game-over screen offers
// "ContinueButton" (back into the saved room) and "MainMenuButton".

#include "engine/core/Runtime.h"

namespace hw {

void RegisterMenuScenes(Runtime& runtime);

}  // namespace hw
