/*
 * Exercises a real SDL window together with a renderer: size and resizing, event delivery, vsync
 * and fullscreen state, and what is left once the window is gone. Every test makes its own hidden
 * window through MakeWindow and skips itself when none can be made. Tests that draw take the
 * Renderer service from a fresh Runtime, attach the window and add a camera before the first
 * Render().
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

using namespace hw;

namespace {
// On failure this returns null and leaves the reason in `why`, which the callers hand to
// GTEST_SKIP, so a machine without a display skips these tests instead of failing them.
std::unique_ptr<Window> MakeWindow(std::string& why) {
    if (!std::getenv("DISPLAY")) {
        why = "no $DISPLAY";
        return nullptr;
    }
    WindowOptions options;
    options.Width = 200;
    options.Height = 150;
    options.Hidden = true;
    return Window::Create(options, &why);
}
}  // namespace

TEST(GameWindow, ReportsItsSizeAndFollowsResizes) {
    std::string why;
    auto window = MakeWindow(why);
    if (!window) GTEST_SKIP() << why;
    EXPECT_EQ(window->Size().Width, 200);
    EXPECT_EQ(window->Size().Height, 150);

    Runtime runtime;
    Renderer& renderer = runtime.Service<Renderer>();
    renderer.AttachWindow(window.get());
    runtime.GetScene().CreateObject("Camera")->AddComponent<Camera>();
    renderer.Render();
    EXPECT_EQ(renderer.ReadPixels().Width, 200);
    // The test polls no events between the resize and the next Render(), so the new width has to
    // reach the frame without a PollEvents call from the application.
    SDL_SetWindowSize(window->Handle(), 260, 120);
    renderer.Render();
    Image frame = renderer.ReadPixels();
    EXPECT_EQ(frame.Width, window->Size().Width);
    EXPECT_EQ(frame.Height, window->Size().Height);
    EXPECT_EQ(frame.Width, 260);
    renderer.AttachWindow(nullptr);
}

TEST(GameWindow, PollEventsHandsOverEveryPendingEvent) {
    std::string why;
    auto window = MakeWindow(why);
    if (!window) GTEST_SKIP() << why;
    window->PollEvents([](const SDL_Event&) {});  // drain what the window itself queued
    for (int code : {7, 8}) {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        e.user.code = code;
        SDL_PushEvent(&e);
    }
    std::vector<int> codes;
    window->PollEvents([&](const SDL_Event& e) {
        // The window system may queue events of its own at any moment, so only the two user events
        // count.
        if (e.type == SDL_USEREVENT) codes.push_back(e.user.code);
    });
    EXPECT_EQ(codes, (std::vector<int>{7, 8}));
}

TEST(GameWindow, VSyncAndFullscreenToggle) {
    std::string why;
    auto window = MakeWindow(why);
    if (!window) GTEST_SKIP() << why;
    // Whether the driver lets us change it or not, VSync() reports the real state.
    for (bool wanted : {true, false}) {
        // A driver may refuse the change. The state is compared only when SetVSync reports
        // success.
        if (window->SetVSync(wanted)) {
            EXPECT_EQ(window->VSync(), wanted) << "wanted " << wanted;
        }
    }
    EXPECT_FALSE(window->VSync());
    EXPECT_FALSE(window->IsFullscreen());
    window->ToggleFullscreen();
    EXPECT_TRUE(window->IsFullscreen());
    window->ToggleFullscreen();
    EXPECT_FALSE(window->IsFullscreen());
}

TEST(GameWindow, ARendererOutlivingItsWindowStopsDrawing) {
    std::string why;
    auto window = MakeWindow(why);
    if (!window) GTEST_SKIP() << why;
    Runtime runtime;
    Renderer& renderer = runtime.Service<Renderer>();
    renderer.AttachWindow(window.get());
    runtime.GetScene().CreateObject("Camera")->AddComponent<Camera>();
    renderer.Render();
    window.reset();  // the app closed the window without detaching it
    EXPECT_EQ(renderer.AttachedWindow(), nullptr);
    auto next = MakeWindow(why);  // even once another context exists
    ASSERT_NE(next, nullptr);
    // Rendering with no window left must do no harm, and the renderer must not pick up the new
    // window by itself: the picture stays empty.
    renderer.Render();
    EXPECT_TRUE(renderer.ReadPixels().Empty());
    EXPECT_EQ(renderer.AttachedWindow(), nullptr);
}
