#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace hw {

namespace {

// Every block starts with a 16-byte header (which keeps the block 16-aligned): its size class,
// or Large with the address malloc gave.
struct alignas(16) Header {
    uint32_t sizeClass;
    void* raw;
};
static_assert(sizeof(Header) == 16);

constexpr uint32_t Large = 0xffffffffu;
constexpr size_t ClassSizes[] = {32, 64, 128, 256, 512, 1024};
constexpr size_t ClassCount = sizeof(ClassSizes) / sizeof(ClassSizes[0]);
constexpr size_t BlocksPerChunk = 64;

struct FreeBlock {
    FreeBlock* next;
};

// Chunks are never given back: the physics of a run needs about as much at every room.
FreeBlock* s_free[ClassCount] = {};

uint32_t ClassFor(size_t size) {
    for (uint32_t c = 0; c < ClassCount; ++c)
        if (size <= ClassSizes[c]) return c;
    return Large;
}

void Refill(uint32_t c) {
    const size_t stride = sizeof(Header) + ClassSizes[c];
    auto* chunk = static_cast<unsigned char*>(std::malloc(stride * BlocksPerChunk));
    if (!chunk) return;
    for (size_t i = 0; i < BlocksPerChunk; ++i) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * stride);
        block->next = s_free[c];
        s_free[c] = block;
    }
}

void* Allocate(size_t size, int alignment) {
    const uint32_t c = alignment <= 16 ? ClassFor(size) : Large;
    if (c != Large) {
        if (!s_free[c]) Refill(c);
        if (FreeBlock* block = s_free[c]) {
            s_free[c] = block->next;
            auto* header = reinterpret_cast<Header*>(block);
            header->sizeClass = c;
            return header + 1;
        }
    }
    // Large or unusually aligned: malloc, with room to align and for the header.
    const size_t align = alignment > 16 ? static_cast<size_t>(alignment) : 16;
    void* raw = std::malloc(size + align + sizeof(Header));
    if (!raw) return nullptr;
    auto start = reinterpret_cast<uintptr_t>(raw) + sizeof(Header);
    start = (start + align - 1) & ~(static_cast<uintptr_t>(align) - 1);
    auto* header = reinterpret_cast<Header*>(start) - 1;
    header->sizeClass = Large;
    header->raw = raw;
    return reinterpret_cast<void*>(start);
}

void Free(void* memory) {
    if (!memory) return;
    Header* header = static_cast<Header*>(memory) - 1;
    if (header->sizeClass == Large) {
        std::free(header->raw);
        return;
    }
    const uint32_t c = header->sizeClass;
    auto* block = reinterpret_cast<FreeBlock*>(header);
    block->next = s_free[c];
    s_free[c] = block;
}

const bool s_installed = [] {
    btAlignedAllocSetCustomAligned(Allocate, Free);
    return true;
}();

}  // namespace

bool BulletMemoryPooled() { return s_installed; }

}  // namespace hw
