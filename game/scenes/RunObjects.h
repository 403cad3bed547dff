#pragma once
// The objects that live for the whole run, made by whichever scene starts first: the scene
// fader, the music player, the sound effects, the pause owner, and the screen tools (the
// screenshot key, the keeper of the window setting and, with --developer, the time-scale
// keys). The first scene of the run fades in from black.

namespace hw {

void EnsureRunObjects();

}  // namespace hw
