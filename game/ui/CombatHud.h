#pragma once
// Lays out the combat part of the room's HUD on `canvas`: the melee, shoot, bomb and jump
// buttons (bottom right, hidden until the hero's weapons or the saved pulses show them), the
// bomb counter on the bomb button, and the medical-kit icon (top left). Each button pulses
// while its "clickme" flag is set. Returns the scene's InterfaceController, wired to them.

#include <memory>

#include "engine/anim/AnimatorController.h"

namespace hw {

class GameObject;
class InterfaceController;
class Scene;

InterfaceController* BuildCombatHud(Scene& scene, GameObject* canvas);

// The "clickme" pulse of a newly granted button: "Idle", or "ClickMe" while the flag is set.
std::shared_ptr<const AnimatorController> ClickMePulse();

}  // namespace hw
