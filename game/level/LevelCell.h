#pragma once
// One cell of a level: what stands on it and its turn about the vertical axis.

#include "game/level/LevelObjectType.h"
#include "game/platform/JsonRecord.h"

namespace hw {

struct LevelCell {
    LevelObjectType type = LevelObjectType::None;  // None: an empty floor cell
    int rotation = 0;                              // degrees; the editor makes 0, 90, 180, 270

    bool operator==(const LevelCell&) const = default;

    // Beyond a full turn either way a rotation is a fault of the file, not a turn.
    static constexpr int MaxRotation = 360;
    void Check(RecordCheck& check) {
        check.Known("type", type, IsKnown(type), LevelObjectType::None);
        check.Range("rotation", rotation, -MaxRotation, MaxRotation, 0);
    }

    // The chest types, which a level's hideActiveObjects hides under hatches.
    static bool IsChest(LevelObjectType type);

    // The stored form: these keys in this order.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("type", self.type);
        field("rotation", self.rotation);
    }
};

}  // namespace hw
