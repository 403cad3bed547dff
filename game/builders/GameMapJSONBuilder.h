#pragma once
// The authoring tool that derives the world map file from every level file: per world-grid
// cell its door sides, the sides open towards the other half of a two-cell room, and its theme.
// Run from the command line (hatchworks --build-gamemap); as a scene component it does
// nothing by itself.
//
// Build() writes the JSON text to the data folder's "/Resources/gamemap.json" (replacing any
// earlier file) and logs it. A grid cell without a level file (the other halves of two-cell
// rooms among them) keeps zeros unless its room fills it.

#include <string>

#include "engine/core/Component.h"
#include "game/level/GameMap.h"

namespace hw {

class GameMapJSONBuilder : public Component {
public:
    // The record from the level files the resources hold now.
    static GameMap Make();
    // Makes, logs and writes the file; false (logged) when it cannot be written.
    static bool Build();
    // Where Build() writes.
    static std::string FilePath();
};

}  // namespace hw
