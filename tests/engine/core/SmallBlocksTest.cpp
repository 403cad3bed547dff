/*
 * Takes blocks of many sizes from SmallBlocks, fills each with a byte of its own and reads them
 * all back at the end, so that an overlap shows as a wrong value. It then checks that a freed
 * block is handed out again.
 */
#include "engine/core/SmallBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace hw;

TEST(SmallBlocks, BlocksOfEverySizeAreAlignedSeparateAndTheFreedOneComesBack) {
    struct Block {
        unsigned char* at;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Block> blocks;
    int n = 0;
    // Sizes run past Largest, so requests beyond the small ones are covered too.
    for (int round = 0; round < 3; ++round)
        for (std::size_t size = 1; size <= SmallBlocks::Largest + 40; size += 7) {
            auto* at = static_cast<unsigned char*>(SmallBlocks::Allocate(size));
            ASSERT_NE(at, nullptr);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(at) % 16, 0u) << size;
            const auto fill = static_cast<unsigned char>(++n);
            std::memset(at, fill, size);
            blocks.push_back({at, size, fill});
        }
    for (const Block& b : blocks)
        for (std::size_t i = 0; i < b.size; ++i) ASSERT_EQ(b.at[i], b.fill) << b.size;
    // Free is given the size that was asked for.
    for (const Block& b : blocks) SmallBlocks::Free(b.at, b.size);

    void* first = SmallBlocks::Allocate(100);
    SmallBlocks::Free(first, 100);
    void* again = SmallBlocks::Allocate(97);  // the same size of block
    EXPECT_EQ(again, first);
    SmallBlocks::Free(again, 97);
    // Freeing null must simply return.
    SmallBlocks::Free(nullptr, 8);
}
