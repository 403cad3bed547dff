#pragma once
// Keys, the primary pointer, touches and gamepads, read once per frame.
//
// Events (SDL ones from the app's loop, scripted ones from the headless runner) are queued
// as they arrive and applied in arrival order by FrameStart, at the very start of a frame;
// "down this frame" and "up this frame" then hold for the whole frame. A press and release
// that both arrive before one frame read as down and up in that frame, and not held.
//
// Positions are screen pixels with the origin at the bottom-left corner.
//
// Keys are named by SDL key names ("E", "Up", "Left Shift", "0", "Escape", "F11"), matched
// without regard to case. An unknown name reads as "not pressed" and is logged once.
//
// Mouse coordinates are scaled from window points to drawable pixels (high-DPI screens), so
// they match a screen size given in pixels.
//
// The primary pointer is the left mouse button, or the first finger while fingers are down.
// SDL also reports touches as mouse events (and, with a hint, mouse as touches); those
// copies are ignored so that a tap counts once.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

namespace hw {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int64_t Id = 0;
    Vec2 Position;
    TouchPhase Phase = TouchPhase::Began;
};

enum class PointerPhase { Down, Up };

// One input event as the input layer applies it at the start of a frame. Replays record these
// per frame and feed them back the same way.
struct InputEvent {
    enum class Kind { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove, StickAxis, PadButtonDown,
                      PadButtonUp, PadRemoved, PadAdded };
    Kind kind = Kind::KeyDown;
    SDL_Keycode key = SDLK_UNKNOWN;
    int64_t pointerId = 0;
    Vec2 position;
    int pad = 0;
    int code = 0;   // button or axis
    int value = 0;  // axis value
};

// One pointer going down or up, in arrival order within a frame. The mouse (and the scripted
// pointer) is MousePointerId; fingers carry their SDL finger id.
struct PointerEvent {
    int64_t PointerId = 0;
    PointerPhase Phase = PointerPhase::Down;
    Vec2 Position;
};

class Input : public RuntimeService {
public:
    static constexpr int64_t MousePointerId = -1;
    // Stick deflections below this length read as zero (worn sticks drift).
    static constexpr float GamepadDeadZone = 0.15f;

    Input() = default;
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The current runtime's input.
    static Input& Get();

    // Shorthands over Get().
    static bool GetKeyDown(std::string_view name) { return Get().IsKeyDown(name); }
    static bool GetKey(std::string_view name) { return Get().IsKeyHeld(name); }
    static bool GetKeyUp(std::string_view name) { return Get().IsKeyUp(name); }
    static bool GetPointerDown() { return Get().IsPointerDown(); }
    static bool GetPointer() { return Get().IsPointerHeld(); }
    static bool GetPointerUp() { return Get().IsPointerUp(); }
    static Vec2 PointerPosition() { return Get().PointerPixels(); }

    bool IsKeyDown(std::string_view name) const;
    bool IsKeyHeld(std::string_view name) const;
    bool IsKeyUp(std::string_view name) const;

    bool IsPointerDown() const { return _pointerDown; }
    bool IsPointerHeld() const { return _pointerHeld; }
    bool IsPointerUp() const { return _pointerUp; }
    Vec2 PointerPixels() const { return _pointerPosition; }

    // Fingers down this frame, plus those lifted this frame (phase Ended).
    const std::vector<Touch>& Touches() const { return _touches; }
    // Where a pointer (mouse or finger) is now, if it is known.
    std::optional<Vec2> PointerPosition(int64_t pointerId) const;
    bool IsPointerIdHeld(int64_t pointerId) const;
    const std::vector<PointerEvent>& PointerEvents() const { return _pointerEvents; }

    // Gamepads by SDL instance id; buttons are SDL_GameControllerButton values.
    std::vector<int> GamepadIds() const;
    bool GamepadButton(int instanceId, int button) const;
    bool GamepadButtonDown(int instanceId, int button) const;
    bool AnyGamepadButtonDown(int button) const;
    // -1..1 each way, y up, dead zone applied.
    Vec2 GamepadLeftStick(int instanceId) const;
    // The most deflected left stick over every pad.
    Vec2 LeftStick() const;

    // Fed by the app's event loop.
    void HandleEvent(const SDL_Event& event);
    void FrameStart() override;

    // The scripted source of headless runs; queued like SDL events.
    void ScriptKeyDown(std::string_view name);
    void ScriptKeyUp(std::string_view name);
    void ScriptPointer(bool down, Vec2 pixels);
    // Holds the on-screen joystick at a deflection until cleared; overrides every other source.
    void ScriptStick(Vec2 deflection) { _scriptStick = deflection; }
    void ClearScriptStick() { _scriptStick.reset(); }
    std::optional<Vec2> ScriptedStick() const { return _scriptStick; }

    // Replays: the events the last FrameStart applied, in order, and events fed back in their
    // place (queued like SDL events, for the next frame).
    const std::vector<InputEvent>& AppliedEvents() const { return _applied; }
    void Inject(const InputEvent& event) { _queue.push_back(event); }

    // The screen (or, headless, the virtual screen) in pixels. Defaults to 1920 x 1080.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }

private:
    struct Pad {
        SDL_GameController* handle = nullptr;
        std::set<int> held, down;
        Vec2 rawStick;  // -1..1, y up
    };

    // The keycode for a name, or SDLK_UNKNOWN (logged once per unknown name).
    SDL_Keycode KeyFor(std::string_view name) const;
    Vec2 MousePixels(Uint32 windowId, int x, int y) const;
    Vec2 FingerPixels(float x, float y) const;
    void Apply(const InputEvent& q);
    void ApplyPointer(int64_t id, bool down, Vec2 position);
    void OpenPad(int deviceIndex);

    std::vector<InputEvent> _queue;
    std::vector<InputEvent> _applied;
    std::set<SDL_Keycode> _held, _down, _up;
    mutable std::set<std::string, std::less<>> _unknownNames;
    // Key names asked for before: the game asks for the same few every frame.
    mutable std::map<std::string, SDL_Keycode, std::less<>> _keysByName;

    bool _pointerDown = false, _pointerHeld = false, _pointerUp = false;
    Vec2 _pointerPosition;
    struct Finger {
        Vec2 position;
        bool began = false, moved = false, ended = false;
    };
    std::optional<int64_t> _primaryFinger;
    bool _mouseHeld = false;
    Vec2 _mousePosition;
    std::map<int64_t, Finger> _fingers;
    std::vector<Touch> _touches;
    std::vector<PointerEvent> _pointerEvents;

    std::map<int, Pad> _pads;
    std::optional<Vec2> _scriptStick;
    int _screenWidth = 1920, _screenHeight = 1080;
};

}  // namespace hw
