#pragma once
// The main loop of the executable: a window and real time, or headless with a fixed frame
// time and input only from a script. The game plugs in through GameSetup.
//
// Exit status: 0 at a normal end; 1 when a script step fails; 2 for a bad value, an unreadable
// or malformed script, an output path that cannot be written, or a setup error the game
// reports; any other status the game's setup or finish reports (the game uses 3 for a save it
// cannot write). With several, the highest wins; every message is printed.

#include <functional>
#include <string>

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
};

int RunMain(const Options& options, const GameSetup& setup);

}  // namespace hw
