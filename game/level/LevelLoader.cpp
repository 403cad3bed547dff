/*
 * Fetches the level text, gives it first to the strict plain reader and then, if that declines, to
 * the general record reader, and refuses an oversized room whichever of them read it.
 */
#include "game/level/LevelLoader.h"

#include "engine/core/Log.h"
#include "game/level/PlainLevelReader.h"
#include "game/platform/Resources.h"

namespace hw {

std::optional<LevelData> LevelLoader::Load(int number) { return Load(std::to_string(number)); }

std::optional<LevelData> LevelLoader::Load(const std::string& levelName) {
    std::optional<std::string> text = Resources::Load("Levels/" + levelName, MaxLevelFileBytes);
    if (!text) return std::nullopt;
    std::optional<LevelData> level = ReadPlainLevel(*text);
    // The plain reader declines without a reason, so the record reader starts over from the same
    // text and does the reporting.
    if (!level) level = FromJsonText<LevelData>(*text, "level " + levelName);
    if (level && level->cells.size() > static_cast<std::size_t>(MaxLevelCells)) {
        Log::Error("Level " + levelName + " has " + std::to_string(level->cells.size()) + " cells, more than the " +
                   std::to_string(MaxLevelCells) + " a room may have; not built");
        return std::nullopt;
    }
    return level;
}

}  // namespace hw
