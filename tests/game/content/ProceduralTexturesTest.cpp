#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/render/Texture.h"
#include "game/content/ProceduralTextures.h"
#include "game/platform/AppServices.h"
#include "tests/support/TestSupport.h"

using namespace hw;

// Painting shares the rows out between threads: every texel must be asked for once, at its
// centre, and land in its own place, whatever the size (bands that do not divide evenly).
TEST(ProceduralTextures, EveryTexelIsPaintedOnceAtItsCentreInItsPlace) {
    AppServices::SetCacheFolder("");  // no cache: every texel painted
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
    AppServices::SetCacheFolder(std::nullopt);
}

namespace {
// A painter that counts the texels it is asked for; `shade` tells two painters apart.
struct CountingPainter {
    std::atomic<int> Asked{0};
    std::shared_ptr<Texture> Paint(int size, float shade = 0.5f) {
        return ProceduralTextures::Paint(size, [this, shade](float u, float v) {
            ++Asked;
            return Color(u, v, shade, 1);
        });
    }
};
std::vector<std::filesystem::path> CacheFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "textures", ignored)) files.push_back(entry.path());
    return files;
}
}  // namespace

// The second start reads the picture the first one painted; a painter that changed, or a file
// that does not read back whole, paints again (and mends the file); a cache that cannot be
// written paints all the same.
TEST(ProceduralTextures, PicturesAreKeptAcrossStartsAndPaintedAgainWhenTheCacheDoesNotHoldThem) {
    constexpr int Size = 64, Probes = 16;
    test::TempFolder cache;
    AppServices::SetCacheFolder(cache.Path().string());
    CountingPainter first;
    const std::vector<uint8_t> painted = first.Paint(Size)->Pixels().Pixels;
    EXPECT_EQ(first.Asked.load(), Probes + Size * Size);
    ASSERT_EQ(CacheFiles(cache.Path()).size(), 1u);
    EXPECT_EQ(std::filesystem::status(cache.Path() / "textures").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);

    CountingPainter again;
    EXPECT_EQ(again.Paint(Size)->Pixels().Pixels, painted);
    EXPECT_EQ(again.Asked.load(), Probes);

    CountingPainter changed;
    EXPECT_NE(changed.Paint(Size, 0.9f)->Pixels().Pixels, painted);
    EXPECT_EQ(changed.Asked.load(), Probes + Size * Size);
    EXPECT_EQ(CacheFiles(cache.Path()).size(), 2u);

    // Damaged files, in a cache that holds the first picture alone.
    test::TempFolder single;
    AppServices::SetCacheFolder(single.Path().string());
    CountingPainter().Paint(Size)->Pixels();
    ASSERT_EQ(CacheFiles(single.Path()).size(), 1u);
    const std::filesystem::path file = CacheFiles(single.Path())[0];
    const auto whole = std::filesystem::file_size(file);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    const Damage damages[] = {
        {"a flipped byte", [&] { std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary); f.seekp(40); f.put('\x5a'); }},
        {"cut short", [&] { std::filesystem::resize_file(file, whole / 2); }},
        {"empty", [&] { std::ofstream(file, std::ios::trunc); }},
        {"one byte more", [&] { std::ofstream(file, std::ios::app | std::ios::binary).put('x'); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        damage.apply();
        CountingPainter repaint;
        EXPECT_EQ(repaint.Paint(Size)->Pixels().Pixels, painted);
        EXPECT_EQ(repaint.Asked.load(), Probes + Size * Size);
        EXPECT_EQ(std::filesystem::file_size(file), whole);
        CountingPainter mended;
        EXPECT_EQ(mended.Paint(Size)->Pixels().Pixels, painted);
        EXPECT_EQ(mended.Asked.load(), Probes);
    }

    // A file where the folder should be: painted every time, said once.
    test::LogRecorder log;
    AppServices::SetCacheFolder(cache / "blocked");
    std::ofstream(cache / "blocked") << "a file";
    for (int i = 0; i < 2; ++i) {
        CountingPainter blocked;
        EXPECT_EQ(blocked.Paint(Size)->Pixels().Pixels, painted);
        EXPECT_EQ(blocked.Asked.load(), Probes + Size * Size);
    }
    EXPECT_EQ(log.Infos().size(), 1u);
    AppServices::SetCacheFolder(std::nullopt);
}
