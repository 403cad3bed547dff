#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

#include "engine/render/Texture.h"
#include "game/content/ProceduralTextures.h"

using namespace hw;

// Painting shares the rows out between threads: every texel must be asked for once, at its
// centre, and land in its own place, whatever the size (bands that do not divide evenly).
TEST(ProceduralTextures, EveryTexelIsPaintedOnceAtItsCentreInItsPlace) {
    for (int size : {1, 63, 64, 257, 512}) {
        SCOPED_TRACE(size);
        std::atomic<int> asked{0};
        auto texture = ProceduralTextures::Paint(size, [&](float u, float v) {
            ++asked;
            return Color(u, v, 0.5f, 1);
        });
        const Image& image = texture->Pixels();
        ASSERT_EQ(image.Width, size);
        ASSERT_EQ(image.Height, size);
        EXPECT_EQ(asked.load(), size * size);
        int wrong = 0;
        for (int row = 0; row < size; ++row)
            for (int col = 0; col < size; ++col) {
                auto expect = [&](int i) { return static_cast<uint8_t>(std::lround((static_cast<float>(i) + 0.5f) / static_cast<float>(size) * 255.0f)); };
                const auto p = image.At(col, row);
                wrong += p[0] != expect(col) || p[1] != expect(row) || p[2] != 128 || p[3] != 255;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(&texture->Pixels(), &image);  // painted once
        EXPECT_EQ(asked.load(), size * size);
    }
}
