// Hatchworks: the game, or with --headless its reproducible runner.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/MainLoop.h"
#include "engine/app/Options.h"
#include "game/boot/GameBoot.h"

// Turns the command line after the program name into options and sends control down a single path,
// with the first match winning: exit code 2 for a parse error, 0 for help, otherwise the result of
// the map build, the world check or the main loop.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = hw::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "hatchworks: %s\n%s", error.c_str(), hw::OptionsUsage());
        return 2;
    }
    if (options->help) {
        std::fputs(hw::OptionsUsage(), stdout);
        return 0;
    }
    if (options->buildGamemap) return hw::BuildGameMapCommand(*options, hw::DefaultAssetsFolder(argv[0]));
    if (options->checkWorld) return hw::CheckWorldCommand(*options, hw::DefaultAssetsFolder(argv[0]));
    return hw::RunMain(*options, hw::MakeGameSetup(hw::DefaultAssetsFolder(argv[0])));
}
