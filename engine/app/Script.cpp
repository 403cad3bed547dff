/*
 * Parses a JSON list of input steps and plays it against a running game. ParseScript checks the
 * steps up front, so that a bad script is refused with its step number before any step is played.
 * ScriptPlayer then walks the steps from BeforeFrame: BeginStep sends the input and sets
 * _framesLeft, the count runs down by one per frame, and EndStep moves on. An "until" step watches
 * the log instead, through a sink that the constructor registers and the destructor removes.
 */
#include "engine/app/Script.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/app/Options.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Log.h"

namespace hw {

namespace {
using nlohmann::json;

// A number of seconds: finite and from 0 to the longest run, so that frame counts stay counts.
bool Seconds(const json& j, const char* key, double& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return false;
    out = it->get<double>();
    return std::isfinite(out) && out >= 0 && out <= MaxRunSeconds;
}

// Two numbers within [min, max]; checked as doubles before they become floats.
bool Pair(const json& j, const char* key, Vec2& out, double min, double max) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return false;
    double a = (*it)[0].get<double>(), b = (*it)[1].get<double>();
    if (!(a >= min && a <= max && b >= min && b <= max)) return false;
    out = {static_cast<float>(a), static_cast<float>(b)};
    return true;
}

bool Text(const json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return !out.empty();
}

// The first key found in the order below decides the kind, so {"wait": 1, "key": "a"} is a wait
// and its "key" is ignored.
std::optional<ScriptStep> ParseStep(const json& j, std::string& why) {
    ScriptStep s;
    if (!j.is_object()) {
        why = "a step must be an object";
        return std::nullopt;
    }
    const std::string seconds = "seconds from 0 to " + std::to_string(static_cast<long long>(MaxRunSeconds));
    if (j.contains("wait")) {
        s.kind = ScriptStep::Kind::Wait;
        // The comma operator sets why and then returns nullopt; the one-line errors below use the
        // same form.
        if (!Seconds(j, "wait", s.seconds)) return why = "\"wait\" needs " + seconds, std::nullopt;
    } else if (j.contains("frames")) {
        s.kind = ScriptStep::Kind::Frames;
        auto it = j.find("frames");
        // A value that is no number becomes -1 and fails the range test; 3.0 passes as 3, while
        // 2.5 differs from its floor and is refused.
        double d = it->is_number() ? it->get<double>() : -1;
        if (!(d >= 0 && d <= static_cast<double>(MaxRunFrames)) || d != std::floor(d))
            return why = "\"frames\" needs a whole number from 0 to " + std::to_string(MaxRunFrames), std::nullopt;
        s.frames = static_cast<long>(d);
    } else if (j.contains("stick")) {
        s.kind = ScriptStep::Kind::Stick;
        if (!Pair(j, "stick", s.vector, -1, 1)) return why = "\"stick\" needs [h, v] within -1..1", std::nullopt;
        if (!Seconds(j, "for", s.seconds)) return why = "\"stick\" needs \"for\": " + seconds, std::nullopt;
    } else if (j.contains("key")) {
        s.kind = ScriptStep::Kind::Key;
        if (!Text(j, "key", s.text)) return why = "\"key\" needs a key name", std::nullopt;
    } else if (j.contains("pad")) {
        s.kind = ScriptStep::Kind::Pad;
        // SDL's name lookup runs here so that a misspelt button fails at parse time, not in the
        // middle of a run.
        if (!Text(j, "pad", s.text) || SDL_GameControllerGetButtonFromString(s.text.c_str()) == SDL_CONTROLLER_BUTTON_INVALID)
            return why = "\"pad\" needs a gamepad button name (a, b, x, y, back, start, leftshoulder, ...)", std::nullopt;
    } else if (j.contains("hold")) {
        s.kind = ScriptStep::Kind::Hold;
        if (!Text(j, "hold", s.text)) return why = "\"hold\" needs a key name", std::nullopt;
        if (!Seconds(j, "for", s.seconds)) return why = "\"hold\" needs \"for\": " + seconds, std::nullopt;
    } else if (j.contains("press")) {
        s.kind = ScriptStep::Kind::Press;
        if (!Text(j, "press", s.text)) return why = "\"press\" needs an object name", std::nullopt;
    } else if (j.contains("tap")) {
        s.kind = ScriptStep::Kind::Tap;
        if (!Pair(j, "tap", s.vector, 0, 1)) return why = "\"tap\" needs [x, y] as fractions 0..1", std::nullopt;
    } else if (j.contains("until")) {
        s.kind = ScriptStep::Kind::Until;
        if (!Text(j, "until", s.text)) return why = "\"until\" needs a text", std::nullopt;
        if (!Seconds(j, "max", s.seconds)) return why = "\"until\" needs \"max\": " + seconds, std::nullopt;
    } else {
        why = "unknown step " + j.dump();
        return std::nullopt;
    }
    return s;
}
}  // namespace

std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error) {
    if (JsonNesting(text) > MaxJsonNesting) {
        error = "the script nests deeper than " + std::to_string(MaxJsonNesting) + " levels";
        return std::nullopt;
    }
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = "the script is not valid JSON";
        return std::nullopt;
    }
    if (!j.is_array()) {
        error = "the script must be a JSON array of steps";
        return std::nullopt;
    }
    std::vector<ScriptStep> steps;
    for (size_t i = 0; i < j.size(); ++i) {
        std::string why;
        auto step = ParseStep(j[i], why);
        if (!step) {
            error = "script step " + std::to_string(i + 1) + ": " + why;
            return std::nullopt;
        }
        steps.push_back(*step);
    }
    return steps;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptStep> steps, float dt) : _steps(std::move(steps)), _dt(dt) {
    _untilsLeft = std::count_if(_steps.begin(), _steps.end(),
                                [](const ScriptStep& s) { return s.kind == ScriptStep::Kind::Until; });
    // Lines are kept only while an "until" may still look at them: long runs stay lean.
    _sink = Log::AddSink([this](LogLevel, std::string_view line) {
        if (_untilsLeft > 0) _logSinceMatch.emplace_back(line);
    });
}

ScriptPlayer::~ScriptPlayer() { Log::RemoveSink(_sink); }

// Rounds to the nearest frame: at a dt of 1/60, 0.5 s gives 30 frames and 0.005 s gives 0.
long ScriptPlayer::FramesFor(double seconds) const {
    // Steps are checked at parse time; a player made with an odd frame time still counts safely.
    double frames = seconds / static_cast<double>(_dt);
    if (!(frames < 1e15)) frames = 1e15;
    return static_cast<long>(std::llround(frames));
}

// Sends a step's input once and sets how many frames it lasts. A press without a target sets
// _failure and no count, so BeforeFrame must test Failed() before it uses _framesLeft.
void ScriptPlayer::BeginStep(ScriptTarget& target) {
    const ScriptStep& s = _steps[_index];
    _stepBegun = true;
    Vec2 screen = target.ScreenSize();
    switch (s.kind) {
        case ScriptStep::Kind::Wait: _framesLeft = FramesFor(s.seconds); break;
        case ScriptStep::Kind::Frames: _framesLeft = s.frames; break;
        case ScriptStep::Kind::Stick:
            target.Stick(s.vector);
            _framesLeft = FramesFor(s.seconds);
            break;
        case ScriptStep::Kind::Key:
            target.KeyDown(s.text);
            // Released at the top of the next BeforeFrame, so the game sees the key down for one
            // whole frame.
            _keysToRelease.push_back(s.text);
            _framesLeft = 1;
            break;
        case ScriptStep::Kind::Pad:
            target.PadButton(s.text, true);
            _padButtonsToRelease.push_back(s.text);
            _framesLeft = 1;
            break;
        case ScriptStep::Kind::Hold:
            target.KeyDown(s.text);
            // At least one frame, or a hold of 0 s would go down and up again before the game ran.
            _framesLeft = std::max(1L, FramesFor(s.seconds));
            break;
        case ScriptStep::Kind::Press: {
            auto centre = target.FindPressTarget(s.text);
            if (!centre) {
                _failure = "press: no visible interface object named '" + s.text + "'";
                return;
            }
            target.Pointer(true, *centre);
            _pointerAt = *centre;
            _releasePointer = true;
            _framesLeft = 1;
            break;
        }
        case ScriptStep::Kind::Tap: {
            // A tap at [0.5, 0.25] on a 1280x720 screen lands at (640, 180).
            Vec2 at{s.vector.x * screen.x, s.vector.y * screen.y};
            target.Pointer(true, at);
            _pointerAt = at;
            _releasePointer = true;
            _framesLeft = 1;
            break;
        }
        case ScriptStep::Kind::Until: _framesLeft = std::max(1L, FramesFor(s.seconds)); break;
    }
}

void ScriptPlayer::EndStep(ScriptTarget& target) {
    const ScriptStep& s = _steps[_index];
    if (s.kind == ScriptStep::Kind::Stick) target.Stick(std::nullopt);
    if (s.kind == ScriptStep::Kind::Hold) target.KeyUp(s.text);
    // The short circuit counts down for "until" steps only; after the last one the kept lines are
    // dropped and the sink stops adding more.
    if (s.kind == ScriptStep::Kind::Until && --_untilsLeft == 0) _logSinceMatch.clear();
    ++_index;
    _stepBegun = false;
}

// Releases go first, so that a key pressed by two steps in a row comes up before it goes down
// again.
void ScriptPlayer::BeforeFrame(ScriptTarget& target) {
    // Releases of last frame's key presses and taps.
    for (auto& key : _keysToRelease) target.KeyUp(key);
    _keysToRelease.clear();
    for (auto& button : _padButtonsToRelease) target.PadButton(button, false);
    _padButtonsToRelease.clear();
    if (_releasePointer) {
        target.Pointer(false, _pointerAt);
        _releasePointer = false;
    }

    // Several steps can pass in one call, as a step that has used up its frames ends without
    // taking another. For "frames": 2, the first two calls return with counts of 1 and 0; the
    // third ends the step and begins the next one.
    while (!Finished()) {
        const ScriptStep& s = _steps[_index];
        if (s.kind == ScriptStep::Kind::Until) {
            // Checked before each frame: the lines the previous frames wrote.
            if (!_stepBegun) BeginStep(target);
            auto hit = std::find_if(_logSinceMatch.begin(), _logSinceMatch.end(),
                                    [&](const std::string& line) { return line.find(s.text) != std::string::npos; });
            if (hit != _logSinceMatch.end()) {
                // Drops the lines up to and including the match and keeps later ones, so two
                // "until" steps for the same text need two lines. A line logged before this step
                // began can match too.
                _logSinceMatch.erase(_logSinceMatch.begin(), hit + 1);
                EndStep(target);
                continue;
            }
            // With a count of 60, sixty calls return and the sixty-first fails; the search above
            // runs first, so a line from the sixtieth frame still counts.
            if (_framesLeft-- <= 0) {
                _failure = "until: no log line containing '" + s.text + "' within " + std::to_string(s.seconds) + " s";
                return;
            }
            return;
        }
        if (!_stepBegun) {
            BeginStep(target);
            if (Failed()) return;
        }
        if (_framesLeft > 0) {
            --_framesLeft;
            return;  // this frame belongs to the step
        }
        EndStep(target);
    }
}

}  // namespace hw
