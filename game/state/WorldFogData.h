#pragma once
// The fog of war: which world-grid cells the map shows, index x * 8 + y.

#include <array>

#include "game/platform/JsonRecord.h"

namespace hw {

struct WorldFogData {
    std::array<bool, 96> world{};  // true: revealed

    // The stored form: these keys in this order.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("world", self.world);
    }
};

}  // namespace hw
