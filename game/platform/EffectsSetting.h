#pragma once
// The player's choice to calm the screen, for those who need that: no camera shake, hits tint
// what they hit instead of flashing it white, and the health bar does not flash on a loss.
// Saved like the sound switches, under "calm-effects" (1 = calm).

namespace hw::EffectsSetting {

inline constexpr const char* Key = "calm-effects";

bool Calm();
void SetCalm(bool calm);

}  // namespace hw::EffectsSetting
