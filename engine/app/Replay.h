#pragma once
// Replays: every input a run received, frame by frame, with each frame's time step, and what
// the run started from, so that the same build plays it again into the same state.
//
// The file is one JSON object, written as the run goes (a run that crashes leaves every frame
// up to the crash, and reading it back closes what is missing):
//   {"format": "hatchworks-replay", "version": 1, "build": ID,
//    "settings": {"scene", "seed", "dt", "width", "height", "developer", "levels", "editRoom"},
//    "game": {...what the game started from: its saved store, the system language...},
//    "hashEvery": N,
//    "frames": [{"dt": S, "in": [EVENT...], "stick": [h, v] | null, "screen": [w, h],
//                "waits": [ID...], "starts": [ID...], "hash": HEX}, ...],
//    "end": {"frames": N, "scene": NAME, "hash": HEX}}
// A frame lists only what it has: "dt" when it is not the settings' dt, "stick" and "screen"
// when they change, "waits" and "starts" (music that began to wait for its samples in that
// frame, and music that started after waiting) and "hash" (the state after the frame) every
// hashEvery frames. Events, as the input layer
// applies them: ["kd", key] ["ku", key] (SDL key codes), ["pd", id, x, y] ["pu", id, x, y]
// ["pm", id, x, y] (pointers in screen pixels, the mouse is id -1), ["axis", pad, axis, value]
// ["bd", pad, button] ["bu", pad, button] ["pad+", pad] ["pad-", pad].

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/FrameDriver.h"
#include "engine/app/OutputFile.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"

namespace hw {

struct ReplayFrame {
    float dt = 0;
    std::vector<InputEvent> events;
    std::optional<Vec2> stick;  // the on-screen joystick held by a driver during the frame
    int screenWidth = 0, screenHeight = 0;
    std::vector<VoiceId> voicesWaiting;
    std::vector<VoiceId> voicesStarted;
    std::optional<uint64_t> hash;
};

struct Replay {
    std::string build;
    nlohmann::json settings = nlohmann::json::object();
    nlohmann::json game = nlohmann::json::object();
    int hashEvery = 0;
    std::vector<ReplayFrame> frames;
    // Where the recorded run ended; none when it did not end (a crash).
    std::optional<std::string> endScene;
    std::optional<uint64_t> endHash;
};

// Reads a replay file. A file cut short after a whole frame reads as the frames it has.
std::optional<Replay> ReadReplay(const std::string& text, std::string& error);

// Writes a replay as the run goes, one frame per line, flushed, so it survives a crash.
class ReplayWriter {
public:
    // False (and a message) when the file cannot be written.
    bool Open(const std::string& path, const Replay& header, std::string& error);
    void Write(const ReplayFrame& frame);
    void Finish(int64_t frames, const std::string& scene, uint64_t hash);
    bool IsOpen() const { return _out.IsOpen(); }

private:
    OutputFile _out;
    float _dt = 0;
    bool _first = true;
    std::optional<Vec2> _stick;
    int _width = 0, _height = 0;
};

// Plays a replay back: each frame's input, time step and music waits as recorded, and the
// state hash compared wherever the recording has one. The first difference ends the run with
// a message that names the frame.
class ReplayPlayer : public FrameDriver, public VoiceWaits {
public:
    ReplayPlayer(Replay replay, Runtime& runtime, std::string thisBuild);

    void BeforeFrame(ScriptTarget& input) override;
    void AfterFrame() override;
    bool Finished() const override { return _next >= _replay.frames.size() || Failed(); }
    const std::string& Failure() const override { return _failure; }
    // The time step of the frame about to run.
    float FrameDt() const;
    // Checks the end against the recorded end; a message when it differs, or says so.
    void CheckEnd();
    const std::string& Summary() const { return _summary; }

    bool WaitsAtStart(VoiceId voice) override { return _voicesWaiting.count(voice) > 0; }
    bool StartsNow(VoiceId voice) override;

private:
    std::string Diverged(int64_t frame, uint64_t recorded, uint64_t now) const;

    Replay _replay;
    Runtime& _runtime;
    std::string _thisBuild;
    size_t _next = 0;
    int64_t _lastMatch = 0;
    std::set<VoiceId> _voicesWaiting;
    std::map<VoiceId, size_t> _voiceStarts;  // voice -> the frame it started in
    std::string _failure;
    std::string _summary;
};

// Names this build: a hash of the executable's own file, so a replay from another build is told.
std::string ThisBuildId();

}  // namespace hw
