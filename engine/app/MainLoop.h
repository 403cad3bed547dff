#pragma once
// The main loop of the executable: a window and real time, or headless with a fixed frame
// time and input only from a script. The game plugs in through GameSetup.
//
// Exit status: 0 at a normal end; 2 for a bad value, an unreadable or malformed script or
// replay, or a setup error the game reports (its message is printed); 1 when a script step
// fails, a replay no longer matches, or the game's own player gets stuck.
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

struct GameSetup {
    // After the runtime and its services exist, before the first scene: registers scenes and
    // templates, opens the stores. A non-empty result is an error message (exit status 2).
    std::function<std::string(Runtime&, const Options&)> start;
    // At the end of the run, before the runtime goes away (dumps of game state).
    std::function<void(Runtime&, const Options&)> finish;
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
