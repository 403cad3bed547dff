// Real-window checks under a display (Xvfb in CI): what a player sees at two window sizes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiImage.h"

namespace hw::test {
namespace {

// Draws real frames into a hidden window and inspects the pixels, once for each window size given
// at the bottom. Where no display or GL window is available the tests are skipped rather than
// failed. The window has to outlive the runtime whose renderer is attached to it, which is why
// TearDown spells out the order.
class UiPixelTest : public ::testing::TestWithParam<PixelSize> {
protected:
    void SetUp() override {
        // GoogleTest still calls TearDown after a skip in SetUp, so both pointers may be null
        // there.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no $DISPLAY";
        WindowOptions options;
        options.Width = GetParam().Width;
        options.Height = GetParam().Height;
        options.Hidden = true;
        options.VSync = false;
        std::string error;
        _window = Window::Create(options, &error);
        if (!_window) GTEST_SKIP() << "no GL window: " << error;
        _runtime = std::make_unique<Runtime>();
        _runtime->Service<Renderer>().AttachWindow(_window.get());
        // The size is taken from the created window instead of the request, and every later
        // coordinate is based on it.
        _size = _window->Size();
        // The canvas takes its screen size from Input, so this has to agree with the window or the
        // rects would not line up with the pixels.
        Input::Get().SetScreenSize(_size.Width, _size.Height);
    }
    void TearDown() override {
        // The renderer lets go of the window first, then the runtime is destroyed, and the window
        // goes last. Resetting the window earlier would leave the renderer holding a dangling
        // pointer.
        if (_runtime) _runtime->Service<Renderer>().AttachWindow(nullptr);
        _runtime.reset();
        _window.reset();
    }

    // Runs one frame and reads back what it drew. Widgets and properties must be set before the
    // call, because the returned image does not follow later changes.
    Image Frame() {
        _runtime->Tick(1.0f / 60.0f);
        return _runtime->Service<Renderer>().ReadPixels();
    }
    // Pixels are read top row first; widgets live bottom-up.
    std::array<uint8_t, 4> At(const Image& image, float x, float y) const {
        // Flips the row: y = 0 is the bottom line, which is row Height - 1 of the image. Fractions
        // are cut off, so callers stay a few pixels away from edges.
        return image.At(static_cast<int>(x), _size.Height - 1 - static_cast<int>(y));
    }
    // The thresholds leave room for blending and rounding. Pure red also fails IsBright, which
    // lets the text check ignore the button.
    static bool IsRed(const std::array<uint8_t, 4>& p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }
    static bool IsBright(const std::array<uint8_t, 4>& p) { return p[0] > 128 && p[1] > 128 && p[2] > 128; }

    std::unique_ptr<Window> _window;
    std::unique_ptr<Runtime> _runtime;
    PixelSize _size;
};

TEST_P(UiPixelTest, ButtonSitsWhereItsAnchorsPutItAndTextInksOnlyItsRect) {
    Canvas* canvas = UI::CreateCanvas("HudCanvas");
    GameObject* button = UI::CreateWidget("MeleeButton", &canvas->gameObject());
    auto& buttonRect = RectTransform::Of(*button);
    // Anchor and pivot both lie at the bottom right, so the offset of (-50, 50) is the gap between
    // the button's corner and the screen's corner.
    buttonRect.SetAnchor({1, 0}, {300, 150}, {-50, 50});
    buttonRect.Pivot = {1, 0};
    button->AddComponent<UiImage>()->Color = Color::Red();
    button->AddComponent<Button>();

    GameObject* label = UI::CreateWidget("MessageText", &canvas->gameObject());
    auto& labelRect = RectTransform::Of(*label);
    labelRect.SetAnchor({0, 1}, {700, 300}, {60, -60});
    labelRect.Pivot = {0, 1};
    auto* text = label->AddComponent<Text>();
    text->SetText("Привет, мир! Hello");
    text->FontSize = 72;

    Image frame = Frame();
    ASSERT_EQ(frame.Width, _size.Width);
    float s = canvas->ScaleFactor();
    float W = static_cast<float>(_size.Width), H = static_cast<float>(_size.Height);

    // The button's centre and its inner corners are red; just outside it is not.
    Rect b = buttonRect.ScreenRect();
    // The gaps are given in canvas units and multiplied by the scale: at 960x540 the scale is 0.5,
    // so the 50 unit gap becomes 25 pixels.
    EXPECT_NEAR(b.XMax(), W - 50 * s, 0.5f);
    EXPECT_NEAR(b.Y, 50 * s, 0.5f);
    EXPECT_TRUE(IsRed(At(frame, b.Center().x, b.Center().y)));
    // Probes sit 3 pixels inside and 4 outside, clear of the edge itself, where rounding could
    // decide the colour either way.
    EXPECT_TRUE(IsRed(At(frame, b.X + 3, b.Y + 3)));
    EXPECT_TRUE(IsRed(At(frame, b.XMax() - 3, b.YMax() - 3)));
    EXPECT_FALSE(IsRed(At(frame, b.X - 4, b.Center().y)));
    EXPECT_FALSE(IsRed(At(frame, b.Center().x, b.Y - 4)));

    // Text ink: plenty of it, and none outside the label's rectangle.
    Rect t = labelRect.ScreenRect();
    EXPECT_NEAR(t.YMax(), H - 60 * s, 0.5f);
    EXPECT_NEAR(t.X, 60 * s, 0.5f);
    int inside = 0, outside = 0;
    for (int y = 0; y < _size.Height; ++y)
        for (int x = 0; x < _size.Width; ++x) {
            // Here y counts from the bottom like the label's rectangle, and only the image row is
            // flipped. The scan covers the whole frame, so any bright pixel not drawn by the label
            // would count as stray ink.
            auto p = frame.At(x, _size.Height - 1 - y);
            if (!IsBright(p)) continue;
            bool in = x >= t.X - 1 && x <= t.XMax() + 1 && y >= t.Y - 1 && y <= t.YMax() + 1;
            (in ? inside : outside)++;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

// An icon painted in code draws in its own colours, tinted by the image's colour; one painted
// later joins the atlas for the next frame.
TEST_P(UiPixelTest, IconsDrawTheirOwnColours) {
    // The painter gets u and v from 0 to 1. The limit 0.16 is 0.4 squared, so the dot's radius is
    // 0.4 of the icon's width and a clear border remains around it.
    const int redDot = UiAtlas::AddIcon("TestRedDot", [](float u, float v) {
        return (u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) < 0.16f ? Color(1, 0, 0, 1) : Color::Clear();
    });
    // The white painter must also leave the picture alone: the red check further down would fail
    // if it had replaced the first one.
    EXPECT_EQ(UiAtlas::AddIcon("TestRedDot", [](float, float) { return Color::White(); }), redDot) << "one id per name";
    Canvas* canvas = UI::CreateCanvas("Canvas");
    GameObject* dot = UI::CreateWidget("Dot", &canvas->gameObject());
    RectTransform::Of(*dot).SetAnchor({0.3f, 0.5f}, {300, 300});
    dot->AddComponent<UiImage>()->Icon = redDot;
    Image frame = Frame();
    const float x = 0.3f * static_cast<float>(_size.Width), y = 0.5f * static_cast<float>(_size.Height);
    EXPECT_TRUE(IsRed(At(frame, x, y))) << "the icon's own red, on a white image";
    // A probe 0.47 of the width from the centre lies past the dot's edge at 0.4 but before the
    // widget's edge at 0.5. At 960x540 that is 70.5 pixels, between 60 and 75, so it tests the
    // icon's clear border and not the empty screen.
    EXPECT_EQ(At(frame, x + 0.47f * 300 * static_cast<float>(_size.Width) / 1920.0f, y)[0], 0) << "outside the dot: clear";

    // Registered after a frame has already been drawn, so the renderer must pick up the changed
    // atlas instead of keeping the one it used before.
    const int greenSquare = UiAtlas::AddIcon("TestGreenSquare", [](float, float) { return Color(0, 1, 0, 1); });
    GameObject* square = UI::CreateWidget("Square", &canvas->gameObject());
    RectTransform::Of(*square).SetAnchor({0.7f, 0.5f}, {200, 200});
    auto* image = square->AddComponent<UiImage>();
    image->Icon = greenSquare;
    image->Color = Color(0.5f, 0.5f, 0.5f, 1);
    frame = Frame();
    auto p = At(frame, 0.7f * static_cast<float>(_size.Width), y);
    // Full green times 0.5 is 127.5 of 255, and the tolerance of 3 absorbs the rounding.
    EXPECT_NEAR(p[1], 128, 3) << "tinted to half";
    EXPECT_EQ(p[0], 0);
}

// One 16:9 window and one 4:3 window, so positions are checked both where the two side ratios
// agree and where they differ.
INSTANTIATE_TEST_SUITE_P(TwoWindowSizes, UiPixelTest, ::testing::Values(PixelSize{960, 540}, PixelSize{640, 480}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names; the result reads like 960x540.
                             return std::to_string(info.param.Width) + "x" + std::to_string(info.param.Height);
                         });

}  // namespace
}  // namespace hw::test
