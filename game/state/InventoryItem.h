#pragma once
// One kind of item the hero carries and how many.

#include "game/level/records/LevelObjectType.h"
#include "game/platform/JsonRecord.h"

namespace hw {

struct InventoryItem {
    LevelObjectType Type = LevelObjectType::None;
    int Count = 0;

    // Readers of the stored record start from an empty entry and fill it in.
    InventoryItem() = default;
    InventoryItem(LevelObjectType type, int count) : Type(type), Count(count) {}

    bool operator==(const InventoryItem&) const = default;
};

void to_json(Json& j, const InventoryItem& item);
void from_json(const Json& j, InventoryItem& item);

}  // namespace hw
