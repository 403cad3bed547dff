#pragma once
// The projectiles and effects that attacks create, and the hero's weapons.
//
// Hero strikes and shots come in three colours per weapon type; their names are built by
// SwordStrikeName / PistolShotName. Enemy templates use the enemy projectiles below.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Runtime.h"

namespace hw {

class PlayerWeapons;
struct HeroLookParts;

namespace WeaponTemplateNames {
inline constexpr int WeaponTypes = 3;
inline constexpr int Colors = 3;
inline constexpr const char* Bomb = "Bomb";
inline constexpr const char* EnemyBullet = "EnemyBullet";
inline constexpr const char* EnemyHomingBullet = "EnemyHomingBullet";
inline constexpr const char* ArtilleryShell = "ArtilleryShell";
inline constexpr const char* ArtilleryArea = "ArtilleryArea";
inline constexpr const char* HitSpark = "HitSpark";
inline constexpr const char* MuzzleFlash = "MuzzleFlash";
inline constexpr const char* BombExplosion = "BombExplosion";
// "SwordStrike2Color1": sword type 2 (1 to 3) in colour 1 (0 to 2).
std::string SwordStrikeName(int type, int color);
std::string PistolShotName(int type, int color);
}  // namespace WeaponTemplateNames

// The colour of the hero's weapons for a WeaponColor of 0 to 2: blue, red, green.
Color WeaponColorOf(int color);

void RegisterProjectileTemplates(Runtime& runtime);

// Gives the hero under construction its abilities per sword and pistol type, the bomb
// throw, the weapon models that its look holds, and the strike and shot templates in every colour.
PlayerWeapons* AddHeroWeapons(GameObject& hero, const HeroLookParts& look);

}  // namespace hw
