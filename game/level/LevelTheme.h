#pragma once
#include <cstdint>

namespace hw {

// Picks a room's wall and floor materials, its main light and its music.
enum class LevelTheme : std::int32_t {
    None = 0,
    Storehouse = 1,
    Hall = 2,
    Garden = 3,
    ShootingRange = 4,
    FinalBossDungeon = 5,
};

constexpr bool IsKnown(LevelTheme theme) {
    return static_cast<std::int32_t>(theme) >= 0 && static_cast<std::int32_t>(theme) <= 5;
}

}  // namespace hw
