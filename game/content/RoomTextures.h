#pragma once
// The wall and floor material of each room theme, and the trim (skirting, caps, door frames)
// that goes with it; the room builder hands them to the shell, the doors and the floor of
// every room.

#include <memory>

#include "engine/render/Material.h"

namespace hw {

struct RoomTextures {
    std::shared_ptr<Material> Default;
    std::shared_ptr<Material> Storehouse;
    std::shared_ptr<Material> Hall;
    std::shared_ptr<Material> Garden;
    std::shared_ptr<Material> ShootingRange;
    std::shared_ptr<Material> FinalBossDungeon;
    std::shared_ptr<Material> TrimDefault;
    std::shared_ptr<Material> TrimStorehouse;
    std::shared_ptr<Material> TrimHall;
    std::shared_ptr<Material> TrimGarden;
    std::shared_ptr<Material> TrimShootingRange;
    std::shared_ptr<Material> TrimFinalBossDungeon;
};

}  // namespace hw
