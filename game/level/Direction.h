#pragma once
#include <cstdint>

namespace hw {

// A side of a room, as bit flags (the world map stores combinations). Up is towards larger
// world-grid y and +z inside a room; Right towards larger x in both.
enum class Direction : std::int32_t {
    None = 0,
    Up = 1,
    Right = 2,
    Down = 4,
    Left = 8,
};

// One of the four sides (a door names exactly one).
constexpr bool IsSide(Direction side) {
    return side == Direction::Up || side == Direction::Right || side == Direction::Down || side == Direction::Left;
}

}  // namespace hw
