#pragma once
// The main loop of the executable: a window and real time, or headless with a fixed frame
// time and input only from a script. The game plugs in through GameSetup.
//
// Exit status: 0 at a normal end; 2 for a bad value, an unreadable or malformed script, or a
// setup error the game reports (its message is printed); 1 when a script step fails.

#include <functional>
#include <string>

#include "engine/app/Options.h"
#include "engine/core/Runtime.h"

namespace hw {

struct GameSetup {
    // After the runtime and its services exist, before the first scene: registers scenes and
    // templates, opens the stores. A non-empty result is an error message (exit status 2).
    std::function<std::string(Runtime&, const Options&)> start;
    // At the end of the run, before the runtime goes away (dumps of game state).
    std::function<void(Runtime&, const Options&)> finish;
};

int RunMain(const Options& options, const GameSetup& setup);

}  // namespace hw
