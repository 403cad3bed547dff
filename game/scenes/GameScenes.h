#pragma once
// The game's scenes, registered with the runtime by name.

#include "engine/core/Runtime.h"

namespace hw {

// "GameScene": one room, built by its level builder from the current room's level file.
void RegisterGameScenes(Runtime& runtime);

}  // namespace hw
