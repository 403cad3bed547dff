/*
 * Loads a level's text from the Levels/ resources by number or name and parses it into a record; a
 * missing text gives none.
 */
#include "game/level/records/LevelLoader.h"

#include "engine/core/Log.h"
#include "game/platform/Resources.h"

namespace hw {

std::optional<LevelData> LevelLoader::Load(int number) { return Load(std::to_string(number)); }

std::optional<LevelData> LevelLoader::Load(const std::string& levelName) {
    std::optional<std::string> text = Resources::Load("Levels/" + levelName);
    if (!text) return std::nullopt;
    std::optional<LevelData> level = FromJsonText<LevelData>(*text, "level " + levelName);
    // This only logs: the level is still returned, and the message explains why the room has no
    // cells.
    if (level && level->width <= 0 && !level->cells.empty())
        Log::Error("Level " + levelName + " has width " + std::to_string(level->width) +
                   "; its cells are not used");
    return level;
}

}  // namespace hw
