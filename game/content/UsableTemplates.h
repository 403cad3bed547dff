#pragma once
// The usable objects' looks that other templates build too: the chest (the support room's
// heart chests lie under its hidden floors) and the shop counter (the shooting range's
// terminal).

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "game/level/LevelObjectType.h"

namespace hw {

class Scene;

// A chest of `type` with its lid and sparkle; its ChestUsableObjectController is on the root.
GameObject* BuildChest(Scene& scene, LevelObjectType type);
// A counter with a coloured sign; its UsableObjectController (type, price) is on the root.
GameObject* BuildShop(Scene& scene, LevelObjectType type, int price, Color sign);

}  // namespace hw
