#pragma once
// Connects the game to the runtime: folders, the preference store, scenes and templates.

#include <string>

#include "engine/app/MainLoop.h"

namespace hw {

// The exit status of a run whose progress could not be saved, or that found another game
// holding its save folder.
constexpr int SaveFailedStatus = 3;

// The folder of the game's data: the source tree's assets for a build tree, the installed
// copy otherwise.
std::string DefaultAssetsFolder(const std::string& executablePath);

GameSetup MakeGameSetup(std::string defaultAssets);

// hatchworks --build-gamemap: writes the world map file of the assets' level files (or of
// --levels) under the assets folder and logs it. Exit status 0, or 2 when it cannot.
int BuildGameMapCommand(const Options& options, const std::string& defaultAssets);

// hatchworks --check-world: checks the assets' level files (or --levels) and world map file,
// prints every problem with its room, and exits 1 if there is any (0 when none, 2 when the
// folders are not there).
int CheckWorldCommand(const Options& options, const std::string& defaultAssets);

}  // namespace hw
