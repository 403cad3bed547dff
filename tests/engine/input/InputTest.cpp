/*
 * Feeds made-up SDL events and scripted presses to Input and checks what it reports frame by
 * frame. Events wait in a queue until FrameStart applies them, so a test hands them over, starts a
 * frame and then reads. Down and up are true only in the frame that applied them, while held lasts
 * from press to release. One test goes through a Runtime, whose Tick starts the frame instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace hw {
namespace {

// Zeroing leaves the scancode unset, so the key has to be recognised by its keycode.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// `which` tells a real mouse from the copy SDL makes of a touch, marked SDL_TOUCH_MOUSEID.
// Positions are in pixels from the top left.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from the top left, not as pixels. `touch`
// is the device; SDL_MOUSE_TOUCHID marks a touch made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL axis values run from -32768 to 32767, and a positive vertical value means down.
SDL_Event Axis(int pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// Key names must match the keycodes SDL puts in its events, even without SDL initialised.
TEST(InputKeys, NamesMatchTheKeycodesOfSdlEvents) {
    struct Case {
        const char* name;
        SDL_Keycode key;
    };
    // Some keys appear in two spellings because the case of a name must not matter.
    const Case cases[] = {{"E", SDLK_e},          {"e", SDLK_e},         {"Up", SDLK_UP},
                          {"Left Shift", SDLK_LSHIFT}, {"left shift", SDLK_LSHIFT}, {"0", SDLK_0},
                          {"Escape", SDLK_ESCAPE}, {"F11", SDLK_F11},    {"Space", SDLK_SPACE},
                          {"Return", SDLK_RETURN}, {"Left", SDLK_LEFT},  {"A", SDLK_a}};
    for (const Case& c : cases) {
        // A new Input for each name, so a key pressed for an earlier case cannot answer for this
        // one.
        Input input;
        input.HandleEvent(KeyEvent(SDL_KEYDOWN, c.key));
        input.FrameStart();
        EXPECT_TRUE(input.IsKeyDown(c.name)) << c.name;
        EXPECT_TRUE(input.IsKeyHeld(c.name)) << c.name;
        // A key that was not pressed must read as up; when "Up" is the pressed one, "Down" takes
        // its place.
        EXPECT_FALSE(input.IsKeyDown(c.name == std::string("Up") ? "Down" : "Up")) << c.name;
    }
}

TEST(InputKeys, DownHeldAndUpRollOverFrames) {
    Input input;
    input.ScriptKeyDown("Left Shift");
    EXPECT_FALSE(input.IsKeyHeld("Left Shift")) << "queued events wait for the frame";
    input.FrameStart();
    EXPECT_TRUE(input.IsKeyDown("Left Shift"));
    // A repeat is no new press, so it must not make the key read as down a second time.
    input.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT, true));  // auto-repeat
    input.FrameStart();
    EXPECT_FALSE(input.IsKeyDown("Left Shift"));
    EXPECT_TRUE(input.IsKeyHeld("Left Shift"));
    input.ScriptKeyUp("Left Shift");
    input.FrameStart();
    EXPECT_TRUE(input.IsKeyUp("Left Shift"));
    EXPECT_FALSE(input.IsKeyHeld("Left Shift"));
    input.FrameStart();
    EXPECT_FALSE(input.IsKeyUp("Left Shift"));
}

TEST(InputKeys, PressAndReleaseBeforeOneFrameReadAsBoth) {
    Input input;
    input.ScriptKeyDown("E");
    input.ScriptKeyUp("E");
    // Both changes fall in one frame. The key ends released, so it is never held, yet neither the
    // press nor the release is lost.
    input.FrameStart();
    EXPECT_TRUE(input.IsKeyDown("E"));
    EXPECT_TRUE(input.IsKeyUp("E"));
    EXPECT_FALSE(input.IsKeyHeld("E"));
}

TEST(InputKeys, UnknownNameReadsUnpressedAndIsLoggedOnce) {
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Input input;
    input.ScriptKeyDown("Hyperdrive");
    input.FrameStart();
    EXPECT_FALSE(input.IsKeyDown("Hyperdrive"));
    EXPECT_FALSE(input.IsKeyHeld("Hyperdrive"));
    // Removed before the asserts: a failing ASSERT leaves the test, and the sink would go on
    // writing to a vector that is gone.
    Log::RemoveSink(sink);
    // One press and two reads used the unknown name, but only the first use is logged.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Hyperdrive"), std::string::npos);
}

TEST(InputPointer, MouseIsFlippedToABottomLeftOrigin) {
    Input input;
    input.SetScreenSize(800, 600);
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    input.FrameStart();
    EXPECT_TRUE(input.IsPointerDown());
    EXPECT_TRUE(input.IsPointerHeld());
    // Height 600 minus 50 from the top gives 550 from the bottom.
    EXPECT_EQ(input.PointerPixels(), (Vec2{100, 550}));
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 120, 60));
    input.FrameStart();
    EXPECT_FALSE(input.IsPointerDown());
    EXPECT_TRUE(input.IsPointerUp());
    EXPECT_FALSE(input.IsPointerHeld());
    // A release carries a position too: 600 - 60 = 540.
    EXPECT_EQ(input.PointerPixels(), (Vec2{120, 540}));
}

TEST(InputPointer, TouchCountsOnceThoughSdlAlsoSendsItAsMouse) {
    Input input;
    input.SetScreenSize(800, 600);
    input.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    // The same tap as SDL's mouse copy: 0.25 of 800 is 200, and 0.75 of 600 is 450 from the top.
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 200, 450, SDL_TOUCH_MOUSEID));
    input.FrameStart();
    EXPECT_TRUE(input.IsPointerDown());
    // 450 from the top is 600 - 450 = 150 from the bottom.
    EXPECT_EQ(input.PointerPixels(), (Vec2{200, 150}));
    ASSERT_EQ(input.PointerEvents().size(), 1u);
    EXPECT_EQ(input.PointerEvents()[0].PointerId, 7);
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].Phase, TouchPhase::Began);

    // The synthetic mouse release must not end the finger's press.
    input.HandleEvent(MouseButton(SDL_MOUSEBUTTONUP, 200, 450, SDL_TOUCH_MOUSEID));
    input.FrameStart();
    EXPECT_TRUE(input.IsPointerHeld());
    EXPECT_FALSE(input.IsPointerUp());
    // Mouse moves copied to touches are ignored too.
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.9f, 0.9f, SDL_MOUSE_TOUCHID));
    input.FrameStart();
    // Still only finger 7: the touch made from the mouse adds no second entry.
    EXPECT_EQ(input.Touches().size(), 1u);
}

TEST(InputPointer, FirstFingerIsThePrimaryPointerAndTouchesTrackPhases) {
    Input input;
    input.SetScreenSize(1000, 1000);
    input.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.9f));
    input.FrameStart();
    input.HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.8f, 0.2f));
    input.HandleEvent(Finger(SDL_FINGERMOTION, 1, 0.2f, 0.9f));
    input.FrameStart();
    EXPECT_FALSE(input.IsPointerDown()) << "a second finger is not the primary pointer";
    // Follows finger 1, not the newer finger: 0.2 of 1000 across, and 1000 - 900 = 100 up.
    EXPECT_NEAR(input.PointerPixels().x, 200.0f, 1e-3f);
    EXPECT_NEAR(input.PointerPixels().y, 100.0f, 1e-3f);
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[0].Phase, TouchPhase::Moved);
    EXPECT_EQ(input.Touches()[1].Phase, TouchPhase::Began);

    input.HandleEvent(Finger(SDL_FINGERUP, 1, 0.2f, 0.9f));
    input.FrameStart();
    // The primary press ends with the first finger, although the second is still down.
    EXPECT_TRUE(input.IsPointerUp());
    EXPECT_FALSE(input.IsPointerHeld());
    // A lifted touch stays listed for one frame so that its end can be seen; the next FrameStart
    // drops it.
    EXPECT_EQ(input.Touches()[0].Phase, TouchPhase::Ended);
    EXPECT_EQ(input.Touches()[1].Phase, TouchPhase::Stationary);
    EXPECT_TRUE(input.IsPointerIdHeld(2));

    input.FrameStart();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].Id, 2);
}

TEST(InputPointer, ScriptedTapWithinOneFrameKeepsBothEventsInOrder) {
    Input input;
    input.ScriptPointer(true, {300, 200});
    input.ScriptPointer(false, {300, 200});
    input.FrameStart();
    EXPECT_TRUE(input.IsPointerDown());
    EXPECT_TRUE(input.IsPointerUp());
    // The flags above cannot tell which came first; the event list keeps the order.
    ASSERT_EQ(input.PointerEvents().size(), 2u);
    EXPECT_EQ(input.PointerEvents()[0].Phase, PointerPhase::Down);
    EXPECT_EQ(input.PointerEvents()[1].Phase, PointerPhase::Up);
    // Scripted positions come back as given, without the flip of y that SDL events get.
    EXPECT_EQ(input.PointerEvents()[1].Position, (Vec2{300, 200}));
}

TEST(InputGamepad, LeftStickIsYUpWithADeadZone) {
    Input input;
    input.HandleEvent(Axis(3, SDL_CONTROLLER_AXIS_LEFTX, 16384));
    // Half right and fully up, as SDL counts up as negative. That is about (0.5, 1) with a length
    // near 1.12, so it has to be shortened to 1.
    input.HandleEvent(Axis(3, SDL_CONTROLLER_AXIS_LEFTY, -32768));
    input.FrameStart();
    Vec2 stick = input.GamepadLeftStick(3);
    EXPECT_NEAR(stick.Length(), 1.0f, 1e-4f) << "clamped to the unit circle";
    EXPECT_GT(stick.x, 0.0f);
    EXPECT_GT(stick.y, 0.0f) << "pushing up is positive";

    // About 0.09 of the full range, small enough to read as no movement.
    input.HandleEvent(Axis(3, SDL_CONTROLLER_AXIS_LEFTX, 3000));
    input.HandleEvent(Axis(3, SDL_CONTROLLER_AXIS_LEFTY, 0));
    input.FrameStart();
    EXPECT_EQ(input.LeftStick(), (Vec2{})) << "drift inside the dead zone";
}

TEST(InputGamepad, ButtonsPerPadAndRemoval) {
    Input input;
    SDL_Event down{};
    down.type = SDL_CONTROLLERBUTTONDOWN;
    down.cbutton.which = 5;
    down.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    input.HandleEvent(down);
    input.FrameStart();
    EXPECT_TRUE(input.GamepadButtonDown(5, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input.AnyGamepadButtonDown(SDL_CONTROLLER_BUTTON_A));
    // Pad 6 has sent nothing; asking about it reads as not pressed.
    EXPECT_FALSE(input.GamepadButton(6, SDL_CONTROLLER_BUTTON_A));
    input.FrameStart();
    EXPECT_FALSE(input.GamepadButtonDown(5, SDL_CONTROLLER_BUTTON_A));
    EXPECT_TRUE(input.GamepadButton(5, SDL_CONTROLLER_BUTTON_A));

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 5;
    input.HandleEvent(removed);
    input.FrameStart();
    // The button was still held and no release was sent, so removal itself has to clear the pad's
    // state.
    EXPECT_TRUE(input.GamepadIds().empty());
    EXPECT_FALSE(input.GamepadButton(5, SDL_CONTROLLER_BUTTON_A));
}

TEST(InputService, ShorthandsReadTheRuntimesInputAfterItsFrameStart) {
    Runtime runtime;
    // Get has to reach the Input of the runtime above, which must therefore exist first.
    Input::Get().ScriptKeyDown("F11");
    Input::Get().ScriptPointer(true, {10, 20});
    runtime.Tick(1.0f / 60);
    EXPECT_TRUE(Input::GetKeyDown("F11"));
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::PointerPosition(), (Vec2{10, 20}));
    runtime.Tick(1.0f / 60);
    EXPECT_FALSE(Input::GetKeyDown("F11"));
    EXPECT_TRUE(Input::GetKey("F11"));
    EXPECT_TRUE(Input::GetPointer());
}

TEST(InputService, BadScreenSizeIsRefusedAndTheOldOneKept) {
    Input input;
    input.SetScreenSize(640, 480);
    // Refused as a whole. The height is needed to flip y, so a bad one would spoil pointer
    // positions.
    input.SetScreenSize(0, -5);
    EXPECT_EQ(input.ScreenWidth(), 640);
    EXPECT_EQ(input.ScreenHeight(), 480);
}

}  // namespace
}  // namespace hw
