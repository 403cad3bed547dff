#pragma once
// The templates of everything that fights the hero or breaks under his blows: the enemies,
// the bosses, the final boss with its hidden turrets and computer, the laser trap, the boxes,
// their projectiles, and the drops and items the hero collects. Their values come from
// FightingTuning.h.

#include "engine/core/Runtime.h"

namespace hw {

class GameObject;
class Scene;

void RegisterFightingTemplates(Runtime& runtime);

// Pieces of the set above, registered by RegisterFightingTemplates.
void RegisterFighterTemplates(Runtime& runtime);
void RegisterEnemyProjectileTemplates(Runtime& runtime);
void RegisterLootTemplates(Runtime& runtime);

// Gives the hero under construction the child "Collectors": one trigger area with the drop
// collector and the item collector.
GameObject* AddHeroCollectors(Scene& scene, GameObject& hero);

}  // namespace hw
