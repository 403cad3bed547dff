#pragma once
// Free lists of small blocks by size, for the objects and components that a room change makes
// and frees by the hundred: a block freed is the next one of its size handed out. Main thread
// only, like the scene.

#include <cstddef>
#include <vector>

namespace hw::SmallBlocks {

// Blocks above this size come from the ordinary heap.
inline constexpr std::size_t Largest = 512;

void* Allocate(std::size_t size);
// `size` must be the size the block was allocated with.
void Free(void* block, std::size_t size) noexcept;

// An allocator over the free lists, for the short lists every object keeps (its components,
// its children), which are made and freed with it.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t count) { return static_cast<T*>(SmallBlocks::Allocate(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { SmallBlocks::Free(block, count * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
};

template <class T>
using Vector = std::vector<T, Allocator<T>>;

}  // namespace hw::SmallBlocks
