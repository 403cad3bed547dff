#pragma once
#include <cstdint>

namespace hw {

// The icon a room shows on the world map.
enum class IconType : std::int32_t {
    None = 0,
    Home = 1,
    BombShop = 2,
    Pharmacy = 3,
    Heal = 4,
    Garden = 5,
    Teleport = 6,
    Evil = 7,
    Wrench = 8,
};

}  // namespace hw
