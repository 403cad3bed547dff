#pragma once
// Scripted input for headless runs: a JSON array of steps run one after another from the
// first frame. Each step lasts as long as it says:
//   {"wait": S}                 S seconds of frames without input
//   {"frames": N}               N frames without input
//   {"stick": [h, v], "for": S} the on-screen joystick held at that deflection
//   {"key": "E"}                down in one frame, up in the next (SDL key names)
//   {"hold": "A", "for": S}     a key held for S seconds
//   {"pad": "a"}                a gamepad button down in one frame, up in the next (SDL's
//                               names: a, b, x, y, back, start, leftshoulder, rightshoulder...)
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

#include "engine/app/FrameDriver.h"
#include "engine/core/Math.h"

namespace hw {

struct ScriptStep {
    enum class Kind { Wait, Frames, Stick, Key, Hold, Press, Tap, Until, Pad };
    Kind kind = Kind::Wait;
    double seconds = 0;  // wait, stick/hold "for", until "max"
    long frames = 0;
    Vec2 vector;         // stick deflection, tap position (fractions)
    std::string text;    // key name, object name, log text, gamepad button name
};

// Parses the script text; on error returns nullopt and a one-line message.
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error);

class ScriptPlayer : public FrameDriver {
public:
    ScriptPlayer(std::vector<ScriptStep> steps, float dt);
    ~ScriptPlayer() override;
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

    // Feeds this frame's input; call once before each frame.
    void BeforeFrame(ScriptTarget& target) override;
    bool Finished() const override { return _index >= _steps.size() || Failed(); }
    const std::string& Failure() const override { return _failure; }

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
    std::vector<std::string> _padButtonsToRelease;
    bool _releasePointer = false;
    Vec2 _pointerAt;
    std::vector<std::string> _logSinceMatch;  // lines not yet consumed by an "until"
    std::ptrdiff_t _untilsLeft = 0;
    int _sink = 0;
    std::string _failure;
};

}  // namespace hw
