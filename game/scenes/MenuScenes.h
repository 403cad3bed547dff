#pragma once
// The scenes around the game: "MainMenuScene" (where the game opens), "GameOverScene" and
// "CreditsScene". Their looks come from MenuStyle.

#include "engine/core/Runtime.h"

namespace hw {

void RegisterMenuScenes(Runtime& runtime);

}  // namespace hw
