#pragma once
// The looks of what flies and what bursts (ART_DIRECTION.md): the sparks of a hit, the flash
// at a muzzle, the fire, smoke and shake of an explosion, the glints of coins; and the looks of
// the drops the hero collects: spinning gold coins, a bigger coin, a heart.

#include <memory>
#include <string>

#include "engine/core/Color.h"

namespace hw {

class GameObject;
class Material;
class Mesh;
class Scene;

namespace EffectLooks {

GameObject* HitSpark(Scene& scene, const std::string& name);
GameObject* MuzzleFlash(Scene& scene, const std::string& name);
// Also shakes the follow camera.
GameObject* Explosion(Scene& scene, const std::string& name);

// "BoxRemains": chips and dust where a crate broke.
inline constexpr const char* BoxRemains = "BoxRemains";
GameObject* BoxRemainsLook(Scene& scene);
// A crate of planks with metal corners (`cracked`: the breakable one, lighter and split).
std::shared_ptr<Mesh> CrateMesh(bool cracked);
std::shared_ptr<Material> CrateMaterial();

// A drop's look under its object: the shape in a child "Look" that spins, and the glints.
enum class DropLook { Coin, BigCoin, Heart };
void AddDropLook(Scene& scene, GameObject& drop, DropLook look);

}  // namespace EffectLooks
}  // namespace hw
