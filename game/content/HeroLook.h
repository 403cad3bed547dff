#pragma once
// The hero's look (ART_DIRECTION.md): a teal-and-white figure with a big helmet and a glowing
// visor, a yellow scarf, a cyan ring on the floor round his feet, the sword types in his right
// hand and the pistol types in his left. One mesh of parts under the model, posed by
// HeroAnimations.

#include <vector>

namespace hw {

class GameObject;
class MeshRenderer;
class Scene;

struct HeroLookParts {
    MeshRenderer* Renderer = nullptr;
    // "Sword1".."Sword3" and "Pistol1".."Pistol3", hidden; the weapons show the one owned.
    std::vector<GameObject*> Swords;
    std::vector<GameObject*> Pistols;
};

// `model` is the posed child of "Body"; `body` the turning one (the ring stays level on it).
HeroLookParts AddHeroLook(Scene& scene, GameObject& body, GameObject& model);

}  // namespace hw
