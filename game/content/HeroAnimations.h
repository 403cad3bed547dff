#pragma once
// The hero's poses: the states the hero's controller and abilities play ("Idle", "Run" while
// the "run" flag is set, "MeleeAttack" at "melee_attack_speed", "Shoot", "Throw", "Jump",
// "Fall", "Die"). They move the model under "Body" and turn its parts (HeroLook.h), so turning
// "Body" and posing never clash.

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace hw {
class Animator;
}

namespace hw {

// The child of "Body" that the poses move.
inline constexpr const char* HeroModel = "Model";

AnimatorControllerPtr HeroStates();
// Every state above, in that order.
std::vector<std::string> HeroPoseNames();
// Gives the hero's animator its states and the strike a normal speed until a sword sets its own.
void SetUpHeroAnimator(Animator& animator);

}  // namespace hw
