#pragma once
// The looks of the enemies and bosses (ART_DIRECTION.md): each its own silhouette in the
// hostile colours with glowing red eyes, bosses bigger and each unlike the others. A look is
// one mesh of parts on the fighter's "Body", with a "Head" that turns to the hero, an idle
// loop and an "Attack" pose, and remains that smoke and fade when it dies. Looks only: the
// fighter's body, collider and movers are FighterTemplates' own.

#include <string>
#include <vector>

namespace hw {

class GameObject;
class MeshRenderer;
class Runtime;
class Scene;

struct FighterLook {
    GameObject* Head = nullptr;
    MeshRenderer* Renderer = nullptr;
    // How hard the camera shakes when it is hit: bosses shake it.
    float ShakeOnHit = 0;
};

// `height` is the body's standing height: "Body" sits at half of it, the floor at -height / 2.
FighterLook AddFighterLook(Scene& scene, GameObject& body, const std::string& fighter, float radius, float height);
// The hidden turret's gun under "Gun".
void AddHiddenTurretLook(Scene& scene, GameObject& gun);

// "FighterRemains": smoke, sparks and a scorch mark that fade where a fighter died.
inline constexpr const char* FighterRemains = "FighterRemains";
void RegisterFighterRemains(Runtime& runtime);

}  // namespace hw
