/*
 * Derives the world map record from the level files and saves it as JSON. Make() visits the world
 * grid cell by cell, loads the level named there and fills that cell's entries, plus those of the
 * second cell of a two-cell room. Build() turns the record into text, logs it and writes it to
 * FilePath().
 */
#include "game/builders/GameMapJSONBuilder.h"

#include "engine/core/Log.h"
#include "game/level/LevelLoader.h"
#include "game/platform/AppServices.h"
#include "game/state/GameData.h"

namespace hw {

GameMap GameMapJSONBuilder::Make() {
    GameMap map;
    const WorldGrid::Table grid = GameData::GetWorldGrid();
    for (int x = 0; x < GameMap::Columns; ++x) {
        for (int y = 0; y < GameMap::Rows; ++y) {
            const int i = GameMap::Index(x, y);
            // A cell whose level does not load is skipped, not cleared, so what a two-cell room
            // has already written there stays.
            std::optional<LevelData> level = LevelLoader::Load(grid[static_cast<size_t>(x)][static_cast<size_t>(y)]);
            if (!level) continue;
            Direction bits = Direction::None;
            // Door sides are flags: doors on Left and Down give Left | Down. Only one-cell rooms
            // use the sum; two-cell rooms get fixed sides below.
            for (const LevelDoor& door : level->doors) bits = bits | door.direction;
            map.themes[i] = level->theme;
            // The other half of a two-cell room lies below (tall) or to the right (wide); the
            // index it would take off the grid is left alone.
            auto other = [&](int j, Direction transitions, Direction open) {
                if (j < 0 || j >= GameMap::CellCount) return;
                map.transitions[j] = transitions;
                map.emptySides[j] = open;
                map.themes[j] = level->theme;
            };
            switch (level->SizeType) {
            case LevelSizeType::Default: map.transitions[i] = bits; break;
            case LevelSizeType::HightA:
                map.transitions[i] = Direction::None;
                map.emptySides[i] = Direction::Down;
                // Going down one row is index - 1. From row 0 that would land in the last row of
                // the column before, an index the range check in other() accepts, hence the test
                // on y.
                if (y > 0) other(i - 1, Direction::Down, Direction::Up);
                break;
            case LevelSizeType::WideA:
                map.transitions[i] = Direction::Left;
                map.emptySides[i] = Direction::Right;
                // Adding Rows moves one column right in the same row. From the last column the
                // index passes the end and other() drops it.
                other(i + GameMap::Rows, Direction::Right, Direction::Left);
                break;
            case LevelSizeType::WideB:
                map.transitions[i] = Direction::Down;
                map.emptySides[i] = Direction::Right;
                other(i + GameMap::Rows, Direction::Up, Direction::Left);
                break;
            default: break;
            }
        }
    }
    return map;
}

std::string GameMapJSONBuilder::FilePath() { return AppServices::DataFolder() + "/Resources/gamemap" + ".json"; }

bool GameMapJSONBuilder::Build() {
    const std::string text = ToJsonText(Make());
    // Logged before the write, so the text can be read from the log even when the file cannot be
    // written.
    Log::Info(text);
    return AppServices::WriteTextFile(FilePath(), text);
}

}  // namespace hw
