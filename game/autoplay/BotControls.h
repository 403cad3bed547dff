#pragma once
// The autoplay's hands: the on-screen joystick, taps on the interface's buttons and keys, the
// way a player's fingers give them. A tap or key press lasts one frame and is let go in the
// next, and the next one waits a few frames more: a tap on a button that closes a panel must
// not land on what lies under it.

#include <optional>
#include <string>

#include "engine/app/FrameDriver.h"
#include "engine/core/Math.h"

namespace hw::autoplay {

class BotControls {
public:
    // Once at the start of each frame: lets go of last frame's tap and key.
    void Begin(ScriptTarget& input);

    // The joystick towards a level direction (x, z), at a deflection of 0..1; zero lets go.
    void Stick(const Vec3& direction, float deflection = 1.0f);
    void Release() { Stick(Vec3::Zero(), 0.0f); }
    // A tap on the centre of the visible interface object of that name; false when there is
    // none to tap (not shown) or a tap is still being let go.
    bool Press(const std::string& button);
    bool Visible(const std::string& button) const;
    // A key down for one frame; false while the last one is being let go.
    bool Key(const std::string& key);
    // A tap at a screen position given in fractions.
    bool Tap(float x, float y);
    bool Busy() const { return _tapHeld || !_keyHeld.empty() || _rest > 0; }
    // Frames between one tap or key and the next.
    static constexpr int RestFrames = 5;

    Vec3 StickDirection() const { return _stick; }

private:
    ScriptTarget* _input = nullptr;
    Vec3 _stick;
    bool _tapHeld = false;
    Vec2 _tapAt;
    std::string _keyHeld;
    int _rest = 0;
};

}  // namespace hw::autoplay
