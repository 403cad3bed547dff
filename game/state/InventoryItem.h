#pragma once
// One kind of item the hero carries and how many.

#include "game/level/LevelObjectType.h"
#include "game/platform/JsonRecord.h"

namespace hw {

struct InventoryItem {
    LevelObjectType Type = LevelObjectType::None;
    int Count = 0;

    // Readers of the stored record start from an empty entry and fill it in.
    InventoryItem() = default;
    InventoryItem(LevelObjectType type, int count) : Type(type), Count(count) {}

    bool operator==(const InventoryItem&) const = default;

    // Counts may run below zero (a negative AddItem), never near an overflow. An entry of an
    // unknown type is dropped by the inventory.
    static constexpr int MaxCount = 1'000'000;
    void Check(RecordCheck& check) { check.Range("Count", Count, -MaxCount, MaxCount, 0); }

    // The stored form: these keys in this order.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Type", self.Type);
        field("Count", self.Count);
    }
};

}  // namespace hw
