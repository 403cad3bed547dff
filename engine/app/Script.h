#pragma once
// Scripted input for headless runs: a JSON array of steps run one after another from the
// first frame. Each step lasts as long as it says:
//   {"wait": S}                 S seconds of frames without input
//   {"frames": N}               N frames without input
//   {"stick": [h, v], "for": S} the on-screen joystick held at that deflection
//   {"key": "E"}                down in one frame, up in the next (SDL key names)
//   {"hold": "A", "for": S}     a key held for S seconds
//   {"press": "NAME"}           a tap on the centre of the visible interface object NAME
//   {"tap": [x, y]}             primary pointer down at a screen position given as fractions
//   {"until": "TEXT", "max": S} frames until a log line containing TEXT has been written since
//                               the run started or the previous "until" matched; fails after S
// Seconds run from 0 to MaxRunSeconds and frames from 0 to MaxRunFrames (Options.h); a step
// beyond them is refused when the script is read.
// A failing step (no such object to press, an "until" that timed out) ends the run with status 1.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace hw {

struct ScriptStep {
    enum class Kind { Wait, Frames, Stick, Key, Hold, Press, Tap, Until };
    Kind kind = Kind::Wait;
    double seconds = 0;  // wait, stick/hold "for", until "max"
    long frames = 0;
    Vec2 vector;         // stick deflection, tap position (fractions)
    std::string text;    // key name, object name, log text
};

// Parses the script text; on error returns nullopt and a one-line message.
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error);

// What the script drives. The runner binds it to the input layer and the interface.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;
    virtual void KeyDown(const std::string& name) = 0;
    virtual void KeyUp(const std::string& name) = 0;
    // Pointer at a position in screen pixels, origin bottom-left.
    virtual void Pointer(bool down, Vec2 pixels) = 0;
    virtual void Stick(std::optional<Vec2> deflection) = 0;
    // Screen centre of a visible interface object of that name, if there is one.
    virtual std::optional<Vec2> FindPressTarget(const std::string& name) = 0;
    virtual Vec2 ScreenSize() = 0;
};

class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptStep> steps, float dt);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Feeds this frame's input; call once before each frame.
    void BeforeFrame(ScriptTarget& target);
    bool Finished() const { return _index >= _steps.size() || Failed(); }
    bool Failed() const { return !_failure.empty(); }
    const std::string& Failure() const { return _failure; }

private:
    long FramesFor(double seconds) const;
    void BeginStep(ScriptTarget& target);
    void EndStep(ScriptTarget& target);

    std::vector<ScriptStep> _steps;
    float _dt;
    size_t _index = 0;
    bool _stepBegun = false;
    long _framesLeft = 0;
    std::vector<std::string> _keysToRelease;
    bool _releasePointer = false;
    Vec2 _pointerAt;
    std::vector<std::string> _logSinceMatch;  // lines not yet consumed by an "until"
    std::ptrdiff_t _untilsLeft = 0;
    int _sink = 0;
    std::string _failure;
};

}  // namespace hw
