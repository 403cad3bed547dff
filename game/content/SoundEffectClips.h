#pragma once
// The game's effects, synthesised: a door that slides, a chest that creaks open with a
// sparkle, a sword's whoosh, chimes for success, a buzz for a refusal, a bomb's boom, a coin's
// ding. SoundController asks for each the first time it is played.

#include "engine/audio/AudioClip.h"
#include "game/presentation/SoundController.h"

namespace hw {

AudioClipPtr MakeSoundEffectClip(SoundEffect effect);

}  // namespace hw
