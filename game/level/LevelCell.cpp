/*
 * Sorts object types into chests and everything else by a fixed list.
 */
#include "game/level/LevelCell.h"

namespace hw {

bool LevelCell::IsChest(LevelObjectType type) {
    using enum LevelObjectType;
    // A chest type missing here counts as no chest, so FloorPlan::IsActiveCell passes over it.
    switch (type) {
    case ChestSword:
    case ChestPistol:
    case ChestSilverKey:
    case ChestHeart:
    case ChestMoney50:
    case ChestMoney100:
    case ChestPersonalMap:
    case ChestPistol3:
    case ChestSword3:
    case ChestPersonalTeleportRecipe:
    case ChestRocketBoots:
    case ChestBackpackRecipe:
    case ChestGoldKey:
        return true;
    default:
        return false;
    }
}

}  // namespace hw
