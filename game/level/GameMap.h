#pragma once
// The world map file: per world-grid cell (index x * 8 + y) the sides that show a door, the
// sides open towards the other half of a two-cell room, and the theme. Read by the map screen
// as the resource "gamemap"; written by the world-map builder from the level files.

#include <array>

#include "game/level/Direction.h"
#include "game/level/LevelTheme.h"
#include "game/platform/JsonRecord.h"

namespace hw {

struct GameMap {
    static constexpr int Columns = 12;
    static constexpr int Rows = 8;
    static constexpr int CellCount = Columns * Rows;

    std::array<Direction, CellCount> transitions{};
    std::array<Direction, CellCount> emptySides{};
    std::array<LevelTheme, CellCount> themes{};

    static constexpr int Index(int x, int y) { return x * Rows + y; }

    // The stored form: these keys in this order.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("transitions", self.transitions);
        field("emptySides", self.emptySides);
        field("themes", self.themes);
    }
};

constexpr Direction operator|(Direction a, Direction b) {
    return static_cast<Direction>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool Has(Direction set, Direction side) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(side)) == static_cast<std::int32_t>(side);
}

}  // namespace hw
