#pragma once
#include <cstdint>

namespace hw {

// How many world-grid cells a room covers. HightA: its own cell and the one below (y - 1),
// doors Up and Down only. WideA / WideB: its own cell and the one to the right (x + 1); WideA
// has doors Left and Right, WideB Up (over the right half) and Down (under the left half).
enum class LevelSizeType : std::int32_t {
    Default = 0,
    HightA = 1,
    WideA = 10,
    WideB = 11,
};

constexpr bool IsKnown(LevelSizeType size) {
    return size == LevelSizeType::Default || size == LevelSizeType::HightA || size == LevelSizeType::WideA ||
           size == LevelSizeType::WideB;
}

}  // namespace hw
