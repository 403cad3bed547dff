#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace hw::detail {

namespace {
// Blocks are made a chunk at a time and never given back: a run needs as many as it ever had
// objects watched at once.
constexpr size_t ChunkBlocks = 512;

struct LifePool {
    std::vector<std::unique_ptr<LifeBlock[]>> chunks;
    LifeBlock* free = nullptr;
};

LifePool& Pool() {
    static auto* s_pool = new LifePool();
    return *s_pool;
}
}  // namespace

LifeBlock* AcquireLifeBlock() {
    LifePool& pool = Pool();
    if (!pool.free) {
        pool.chunks.push_back(std::make_unique<LifeBlock[]>(ChunkBlocks));
        LifeBlock* chunk = pool.chunks.back().get();
        for (size_t i = 0; i < ChunkBlocks; ++i) chunk[i].nextFree = i + 1 < ChunkBlocks ? &chunk[i + 1] : nullptr;
        pool.free = chunk;
    }
    LifeBlock* block = pool.free;
    pool.free = block->nextFree;
    block->nextFree = nullptr;
    block->holders = 1;
    block->alive = true;
    return block;
}

void ReleaseLifeBlock(LifeBlock* block) {
    if (--block->holders > 0) return;
    LifePool& pool = Pool();
    block->alive = false;
    block->nextFree = pool.free;
    pool.free = block;
}

}  // namespace hw::detail
