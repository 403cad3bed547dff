#pragma once
// An integer pair: a room's place in the world grid, or a cell's place inside a room.

#include "game/platform/JsonRecord.h"

namespace hw {

struct GridPoint {
    int x = 0;
    int y = 0;

    constexpr GridPoint() = default;
    constexpr GridPoint(int x_, int y_) : x(x_), y(y_) {}

    constexpr GridPoint operator+(GridPoint o) const { return {x + o.x, y + o.y}; }
    constexpr GridPoint operator-(GridPoint o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const GridPoint&) const = default;

    // Written as an object with integer members "x" and "y".
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("x", self.x);
        field("y", self.y);
    }
};

}  // namespace hw
