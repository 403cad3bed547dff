#pragma once
// What projectiles carry with them as they fly (ART_DIRECTION.md): the hero's shots trail
// specks of his weapon colour, enemy shots red-orange or violet ones, a shell smoke and embers,
// a bomb a spitting fuse. Each is a template of its own, made by the projectile when it starts
// and carried as its child, at the projectile's effects scale (0.5): the sizes here are for it.

#include <string>

#include "engine/core/Runtime.h"

namespace hw {

class GameObject;
class Scene;

namespace ProjectileTrails {
inline constexpr const char* EnemyShotTrail = "EnemyShotTrail";
inline constexpr const char* HomingShotTrail = "HomingShotTrail";
inline constexpr const char* ShellTrail = "ShellTrail";
inline constexpr const char* BombFuse = "BombFuse";
// "ShotTrailColor1": the trail of the hero's shots in weapon colour 1 (0 to 2).
std::string ShotTrailName(int color);

void RegisterProjectileTrails(Runtime& runtime);

// The bomb's shell with its cap and fuse, under the bomb's root (radius `radius`).
void AddBombLook(Scene& scene, GameObject& bomb, float radius);
}  // namespace ProjectileTrails

}  // namespace hw
