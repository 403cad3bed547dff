#pragma once
// "ComixScene": the comic that ComixController::ComixNumber chooses, drawn by the game itself.

#include "engine/core/Runtime.h"

namespace hw {

void RegisterComixScene(Runtime& runtime);

}  // namespace hw
