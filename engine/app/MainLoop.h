#pragma once
// The main loop of the executable: a window and real time, or headless with a fixed frame
// time and input only from a script. The game plugs in through GameSetup.
//
// Exit status: 0 at a normal end; 1 when a script step fails, a replay no longer matches, or the
// game's own player gets stuck; 2 for a bad value, an unreadable or malformed script or replay,
// an output path that cannot be written, or a setup error the game reports; any other status the
// game's setup or finish reports (the game uses 3 for a save it cannot write). With several, the
// highest wins; every message is printed.
//
// Every run with the same build, seed, time step and input is the same run: the state hash
// (StateHash.h), printed with --hash-every, is the same after every frame. --record writes the
// input of any run (windowed, scripted, or the game playing itself) with each frame's time
// step; --replay plays it back on a save folder of its own, so a player's save is never touched.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/FrameDriver.h"

#include "engine/app/Options.h"
#include "engine/core/Runtime.h"

namespace hw {

// The largest script a run reads.
constexpr std::size_t MaxScriptBytes = 16u << 20;

// What the game's setup or finish reports: a non-zero exit status and why.
struct SetupStatus {
    int status = 0;
    std::string message;
};

struct GameSetup {
    // After the runtime and its services exist, before the first scene: registers scenes and
    // templates, opens the stores. A non-zero status ends the run before it starts.
    std::function<SetupStatus(Runtime&, const Options&)> start;
    // At the end of the run, before the runtime goes away (dumps of game state). A non-zero
    // status becomes the run's, unless a higher one is already due.
    std::function<SetupStatus(Runtime&, const Options&)> finish;
    // --autoplay: the game's own player, made after start. None: the game cannot play itself.
    std::function<std::unique_ptr<FrameDriver>(Runtime&, const Options&)> autoplay;
    // Replays: what the game's run starts from beyond the command line (its saved store, the
    // system's language), recorded after start ...
    std::function<nlohmann::json()> recordState;
    // ... and set back before start; a non-empty result is an error message (exit status 2).
    std::function<std::string(const nlohmann::json&)> replayState;
};

int RunMain(const Options& options, const GameSetup& setup);

}  // namespace hw
