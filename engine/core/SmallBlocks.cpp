/*
 * Hands out blocks from one free list per 16-byte size class, cutting 64 blocks at a time from the
 * heap when a list is empty. Freed blocks go back on their list, with the link stored in the block
 * itself.
 */
#include "engine/core/SmallBlocks.h"

#include <cstdlib>
#include <new>

namespace hw::SmallBlocks {

namespace {
constexpr std::size_t Step = 16;
constexpr std::size_t Classes = Largest / Step;
constexpr std::size_t BlocksPerChunk = 64;

struct FreeBlock {
    FreeBlock* next;
};

// Chunks are never given back: a run needs about as many objects at every room.
FreeBlock* s_free[Classes] = {};

// Rounds up to a class: 1 to 16 bytes give 0, 17 gives 1, 512 gives 31. Size 0 would wrap around,
// so callers send it to the heap first.
std::size_t ClassOf(std::size_t size) { return (size + Step - 1) / Step - 1; }
}  // namespace

void* Allocate(std::size_t size) {
    if (size == 0 || size > Largest) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    if (!s_free[c]) {
        const std::size_t bytes = (c + 1) * Step;
        auto* chunk = static_cast<unsigned char*>(::operator new(bytes * BlocksPerChunk));
        for (std::size_t i = 0; i < BlocksPerChunk; ++i) {
            auto* block = reinterpret_cast<FreeBlock*>(chunk + i * bytes);
            block->next = s_free[c];
            s_free[c] = block;
        }
    }
    FreeBlock* block = s_free[c];
    s_free[c] = block->next;
    return block;
}

void Free(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0 || size > Largest) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(size);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = s_free[c];
    s_free[c] = free;
}

}  // namespace hw::SmallBlocks
