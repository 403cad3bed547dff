#pragma once
// What plays a run frame by frame in a player's place: a script, a replay, or the game's own
// player (--autoplay). It acts only through the input a player has: keys, the pointer and the
// on-screen joystick (ScriptTarget).

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace hw {

// What a driver acts on. The runner binds it to the input layer and the interface.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual void KeyDown(const std::string& name) = 0;
    virtual void KeyUp(const std::string& name) = 0;
    // Pointer at a position in screen pixels, origin bottom-left.
    virtual void Pointer(bool down, Vec2 pixels) = 0;
    virtual void Stick(std::optional<Vec2> deflection) = 0;
    // A gamepad button by SDL's name ("a", "start"), on a scripted pad of its own.
    virtual void PadButton(const std::string& name, bool down) {}
    // Screen centre of a visible interface object of that name, if there is one.
    virtual std::optional<Vec2> FindPressTarget(const std::string& name) = 0;
    virtual Vec2 ScreenSize() = 0;
};

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Feeds this frame's input; called once before each frame.
    virtual void BeforeFrame(ScriptTarget& input) = 0;
    // Called once after each frame, once the frame's state is there to look at.
    virtual void AfterFrame() {}
    virtual bool Finished() const = 0;
    // Why the run failed; empty while it has not.
    virtual const std::string& Failure() const = 0;
    bool Failed() const { return !Failure().empty(); }
};

}  // namespace hw
