#pragma once
// The wall and floor material of each room theme; the room builder hands one to the shell and
// the floor of every room.

#include <memory>

#include "engine/render/Material.h"

namespace hw {

struct RoomTextures {
    std::shared_ptr<Material> Default;
    std::shared_ptr<Material> Storehouse;
    std::shared_ptr<Material> Hall;
    std::shared_ptr<Material> Garden;
};

}  // namespace hw
