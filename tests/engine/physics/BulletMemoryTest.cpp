/*
 * Checks the pool behind Bullet's aligned allocation calls. Forty blocks of mixed size and
 * alignment are taken and kept live together, filled, reread and then freed. A last pair of small
 * requests checks that freed memory is handed out again.
 */
#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace hw;

TEST(BulletMemory, BlocksOfEverySizeAndAlignmentAreAlignedSeparateAndReused) {
    ASSERT_TRUE(BulletMemoryPooled());
    struct Block {
        unsigned char* at;
        size_t size;
        unsigned char fill;
    };
    std::vector<Block> blocks;
    int n = 0;
    for (int alignment : {4, 16, 32, 64, 128})
        for (size_t size : {size_t{1}, size_t{15}, size_t{16}, size_t{33}, size_t{200}, size_t{1024}, size_t{1025},
                            size_t{70000}}) {
            auto* at = static_cast<unsigned char*>(btAlignedAlloc(size, alignment));
            ASSERT_NE(at, nullptr);
            // Sixteen is the floor: a request for alignment 4 must still land on a 16-byte
            // boundary.
            EXPECT_EQ(reinterpret_cast<uintptr_t>(at) % static_cast<uintptr_t>(std::max(alignment, 16)), 0u)
                << size << " at " << alignment;
            // Fills run from 1 to 40, so no two blocks share one; past 255 they would repeat and
            // could hide an overlap.
            const auto fill = static_cast<unsigned char>(++n);
            std::memset(at, fill, size);
            blocks.push_back({at, size, fill});
        }
    // No block was handed out twice or overlaps another: each still holds its own bytes.
    for (const Block& b : blocks)
        for (size_t i = 0; i < b.size; ++i) ASSERT_EQ(b.at[i], b.fill) << b.size;
    for (const Block& b : blocks) btAlignedFree(b.at);

    // A freed small block is the next one of its size.
    void* first = btAlignedAlloc(48, 16);
    btAlignedFree(first);
    void* again = btAlignedAlloc(40, 16);
    EXPECT_EQ(again, first);
    btAlignedFree(again);
    btAlignedFree(nullptr);
}
