#pragma once
// Free lists of small blocks by size, for the objects and components that a room change makes
// and frees by the hundred: a block freed is the next one of its size handed out. Main thread
// only, like the scene.

#include <cstddef>

namespace hw::SmallBlocks {

// Blocks above this size come from the ordinary heap.
inline constexpr std::size_t Largest = 512;

void* Allocate(std::size_t size);
// `size` must be the size the block was allocated with.
void Free(void* block, std::size_t size) noexcept;

}  // namespace hw::SmallBlocks
