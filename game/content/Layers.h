#pragma once
// The physics layers of the game's objects and the masks built from them.

#include <cstdint>

namespace hw::Layers {

constexpr int Default = 0;
// Everything the hero can stand on: floors, floor pieces, hatches, puzzle floors.
constexpr int Floor = 8;

constexpr uint32_t Mask(int layer) { return 1u << layer; }
constexpr uint32_t FloorMask = Mask(Floor);

}  // namespace hw::Layers
