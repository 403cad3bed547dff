#pragma once
// The jump particles of the hero: a ring of dust that bursts out round his feet where he
// leaves the floor, and a second, smaller puff that follows. The hero's controller shows the
// object when a jump starts and hides it when the jump ends; each showing plays it from its
// beginning.

namespace hw {

class GameObject;
class Scene;

// Builds the particles, hidden, on the hero's root (which keeps its height on the floor for
// the whole jump) and returns them for `PlayerController::SetFlyingParticles`.
GameObject* AddJumpParticles(Scene& scene, GameObject& hero);

}  // namespace hw
