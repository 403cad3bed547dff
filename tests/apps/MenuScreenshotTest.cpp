// What a player sees of the menus, a comic page, the credits and the pause menu in a real
// window, and the screenshot key.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <stb_image.h>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {
constexpr int Width = 1280, Height = 720;

// Pixels are packed three bytes each, top row first. At needs a loaded picture, so a test asserts
// the width before sampling.
struct Shot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    // (x, y) as fractions of the screen from the bottom-left corner, as the interface lays out.
    const unsigned char* At(float fx, float fy) const {
        const int x = std::clamp(int(fx * float(width)), 0, width - 1);
        // Turns the bottom-left origin into a top-down row: with height 720, fy 0.52 gives
        // int(0.48 * 720) = 345. The clamp matters at the edges, where fy 0 would give row 720,
        // one past the last.
        const int y = std::clamp(int((1 - fy) * float(height)), 0, height - 1);
        return &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
    }
};

Shot Load(const std::string& png) {
    Shot shot;
    int channels = 0;
    // Asking for 3 channels fixes the pixel size that At relies on, whatever the PNG itself holds.
    unsigned char* data = stbi_load(png.c_str(), &shot.width, &shot.height, &channels, 3);
    // A missing picture comes back with width 0, which the tests' width assertion turns into a
    // failure.
    if (!data) return shot;
    shot.rgb.assign(data, data + size_t(shot.width) * size_t(shot.height) * 3);
    stbi_image_free(data);
    return shot;
}

// The bytes are promoted to int before the margin is added, so p[0] + 40 cannot wrap. Green and
// Teal overlap: (0, 200, 170) passes both.
bool Green(const unsigned char* p) { return p[1] > p[0] + 40 && p[1] > p[2] + 20; }
bool Gold(const unsigned char* p) { return p[0] > 180 && p[1] > 140 && p[2] < 120; }
bool Teal(const unsigned char* p) { return p[1] > p[0] + 60 && p[2] > p[0] + 40; }
float Luma(const unsigned char* p) { return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]; }

// Whether any pixel of a row of samples across a band is like `test`.
template <class Test>
bool AnyAcross(const Shot& shot, float fy, float from, float to, Test test) {
    // A step of 0.002 is about 2.6 pixels at width 1280, so a thinner detail can slip between
    // samples.
    for (float fx = from; fx <= to; fx += 0.002f)
        if (test(shot.At(fx, fy))) return true;
    return false;
}

class MenuScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the test command starts Xvfb)";
    }
    // The name keeps each run's script, prefs and picture apart, so one test can take several
    // shots with the same runner.
    Shot Take(const std::string& name, const std::string& scene, const std::string& script,
              const std::string& prefs = "{}") {
        const std::string png = (runner.Dir() / (name + ".png")).string();
        GameRun run = runner.Run({"--scene", scene, "--levels", HATCHWORKS_TEST_DATA "/levels", "--resolution",
                                  std::to_string(Width) + "x" + std::to_string(Height), "--prefs",
                                  runner.Write(name + "-prefs.json", prefs), "--script",
                                  runner.Write(name + ".json", script), "--screenshot", png},
                                 false);
        // Not fatal, because a fatal assertion cannot be used in a function that returns a value;
        // the caller goes on with whatever Load finds.
        EXPECT_EQ(run.status, 0) << run.output;
        lastLog = run.Log();
        return Load(png);
    }
    GameRunner runner;
    std::string lastLog;
};
}  // namespace

TEST_F(MenuScreenshot, TheMainMenuShowsItsTitleAndButtons) {
    Shot menu = Take("menu", "MainMenuScene", R"([{"wait": 0.5}])");
    ASSERT_EQ(menu.width, Width);
    // The title art: teal letters on a gold band.
    EXPECT_TRUE(AnyAcross(menu, 0.8f, 0.35f, 0.65f, Teal)) << "the title";
    bool band = false;
    // Gold in a single sample of any scanned row is enough; once found, the || skips the remaining
    // scans.
    for (float fy = 0.68f; fy <= 0.76f; fy += 0.004f) band = band || AnyAcross(menu, fy, 0.35f, 0.65f, Gold);
    EXPECT_TRUE(band) << "the title's band";
    EXPECT_TRUE(Green(menu.At(0.5f, 0.52f))) << "the new-game button";
    EXPECT_FALSE(Green(menu.At(0.5f, 0.38f))) << "the credits button is the quieter kind";
    // Compares with the background at the same height near the left edge, so the button must stand
    // out by more than 20 levels.
    EXPECT_GT(Luma(menu.At(0.5f, 0.38f)), Luma(menu.At(0.1f, 0.38f)) + 20) << "but it shows";
}

TEST_F(MenuScreenshot, AComicPageShowsItsPictureUnderALegibleCaption) {
    Shot page = Take("comix", "MainMenuScene",
                     R"([{"press": "NewGameButton"}, {"until": "Comix page 1", "max": 1}, {"wait": 2.5}])");
    ASSERT_EQ(page.width, Width);
    // The caption band: dark, with light letters on it.
    EXPECT_LT(Luma(page.At(0.06f, 0.11f)), 60);
    EXPECT_TRUE(AnyAcross(page, 0.11f, 0.2f, 0.8f, [](const unsigned char* p) { return Luma(p) > 170; }));
    // The night: a dark sky above, the gate's lamp alight in the middle.
    EXPECT_LT(Luma(page.At(0.1f, 0.95f)), 40);
    bool lamp = false;
    for (float fy = 0.6f; fy <= 0.7f; fy += 0.004f) lamp = lamp || AnyAcross(page, fy, 0.47f, 0.53f, Gold);
    EXPECT_TRUE(lamp);
}

TEST_F(MenuScreenshot, TheCreditsRollUpWithTheirHeadings) {
    Shot credits = Take("credits", "CreditsScene", R"([{"wait": 1.0}])");
    ASSERT_EQ(credits.width, Width);
    bool heading = false;
    // The text is moving, so the search covers a tall band instead of one fixed height.
    for (float fy = 0.5f; fy <= 0.95f; fy += 0.01f) heading = heading || AnyAcross(credits, fy, 0.3f, 0.7f, Gold);
    EXPECT_TRUE(heading);
}

TEST_F(MenuScreenshot, ThePauseMenuDimsTheRoomUnderItsButtons) {
    // The JSON array is left open so that both runs share the same beginning and each adds its own
    // ending.
    const std::string enter = R"([{"until": "Start building level #88", "max": 1}, {"wait": 1.5})";
    Shot room = Take("room", "GameScene", enter + "]");
    Shot paused = Take("pause", "GameScene", enter + R"(, {"key": "Escape"}, {"wait": 0.3}])");
    ASSERT_EQ(paused.width, Width);
    EXPECT_TRUE(Green(paused.At(0.5f, 0.58f))) << "resume";
    // Beside the panel the room shows through the veil, darker.
    EXPECT_LT(Luma(paused.At(0.15f, 0.5f)), Luma(room.At(0.15f, 0.5f)) * 0.6f + 1);
}

TEST_F(MenuScreenshot, PSavesTheScreenUnderScreens) {
    Take("plain", "MainMenuScene", R"([{"wait": 0.5}, {"key": "P"}, {"frames": 2}])");
    const size_t at = lastLog.find("Screen saved Screens/screenshot_");
    ASSERT_NE(at, std::string::npos) << lastLog;
    // 13 is the length of "Screen saved ", so the name starts at "Screens/" and ends before the
    // line break.
    const std::string name = lastLog.substr(at + 13, lastLog.find('\n', at) - at - 13);
    // The time in the name varies, so only its length is compared.
    EXPECT_EQ(name.size(), std::string("Screens/screenshot_yyMMdd_HHmmss.png").size()) << name;
    Shot saved = Load((runner.Dir() / name).string());
    ASSERT_EQ(saved.width, Width) << name;
    EXPECT_TRUE(Green(saved.At(0.5f, 0.52f))) << "the menu, as the player saw it";
}
