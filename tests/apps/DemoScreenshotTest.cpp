// What a player sees of the demo scene in a real window: checked by the pixels of a screenshot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // (x, y) from the top-left corner.
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
    float Luma(int x, int y) const {
        auto p = At(x, y);
        return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
    }
};

Picture Shoot(GameRunner& runner, int width, int height) {
    std::string png = (runner.Dir() / "shot.png").string();
    GameRun run = runner.Run({"--scene", "DemoScene", "--frames", "30", "--resolution",
                              std::to_string(width) + "x" + std::to_string(height), "--screenshot", png},
                             false);
    EXPECT_EQ(run.status, 0) << run.output;
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &p.width, &p.height, &channels, 3);
    if (!data) return p;
    p.rgb.assign(data, data + static_cast<size_t>(p.width) * p.height * 3);
    stbi_image_free(data);
    return p;
}

// The canvas scale for a screen, matching width and height halfway (reference 1920 x 1080).
// Canvas units to pixels: the whole 1920 x 1080 canvas fits the window.
float Scale(int w, int h) { return std::min(w / 1920.0f, h / 1080.0f); }

bool IsButtonGreen(const unsigned char* p) { return p[1] > p[0] + 40 && p[1] > p[2] + 20; }
}  // namespace

class DemoScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the test command starts Xvfb)";
    }
    GameRunner runner;
};

TEST_F(DemoScreenshot, FloorShadowsAndTextShowWhereTheyShould) {
    Picture p = Shoot(runner, 1280, 720);
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);

    // The floor fills the lower middle of the picture in its own (green-grey) colour.
    const unsigned char* floor = p.At(640, 640);
    EXPECT_GT(floor[1], floor[2]) << "floor colour";
    EXPECT_GT(floor[1], 100);
    float litFloor = p.Luma(640, 640);

    // Some floor pixel in the strip right of the middle box is shadowed: same hue, darker.
    int shadowed = 0;
    for (int y = 400; y < 500; ++y)
        for (int x = 690; x < 760; ++x) {
            auto px = p.At(x, y);
            bool floorHue = px[1] >= px[0] && px[1] >= px[2];
            if (floorHue && p.Luma(x, y) < 0.75f * litFloor && p.Luma(x, y) > 0.2f * litFloor) ++shadowed;
        }
    EXPECT_GT(shadowed, 50) << "a shadow darker than the lit floor beside the box";

    // The title's light glyph pixels lie inside its panel: top centre, 900 x 150 reference units.
    float s = Scale(1280, 720);
    int left = static_cast<int>(640 - 450 * s), right = static_cast<int>(640 + 450 * s);
    int top = static_cast<int>(25 * s), bottom = static_cast<int>(175 * s);
    int inside = 0, besideInRow = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x)
            if (p.Luma(x, y) > 200) ++inside;
        for (int x = 0; x < left - 4; ++x)
            if (p.Luma(x, y) > 200) ++besideInRow;
    }
    EXPECT_GT(inside, 500) << "text pixels inside the title panel";
    EXPECT_EQ(besideInRow, 0) << "no text spills out of the panel";
}

TEST_F(DemoScreenshot, ButtonFollowsItsAnchorsAtTwoWindowSizes) {
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 600}}) {
        Picture p = Shoot(runner, w, h);
        ASSERT_EQ(p.width, w);
        float s = Scale(w, h);
        // Anchored bottom-right, 320 x 140 units, 60 units in from both edges.
        int cx = static_cast<int>(w - (60 + 160) * s), cy = static_cast<int>(h - (60 + 70) * s);
        EXPECT_TRUE(IsButtonGreen(p.At(cx - static_cast<int>(140 * s), cy))) << w << "x" << h;
        EXPECT_TRUE(IsButtonGreen(p.At(cx, cy + static_cast<int>(55 * s)))) << w << "x" << h;
        // Just outside its corner is not the button.
        EXPECT_FALSE(IsButtonGreen(p.At(cx - static_cast<int>(175 * s), cy))) << w << "x" << h;
        EXPECT_FALSE(IsButtonGreen(p.At(w - 2, h - 2))) << w << "x" << h;
    }
}
