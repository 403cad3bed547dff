#pragma once
// The items the hero carries. One shared inventory serves the run: created from the store on
// first use and written back after every change. Reach it through GetInstance().

#include <optional>
#include <vector>

#include "game/platform/JsonRecord.h"
#include "game/state/InventoryItem.h"

namespace hw {

class Inventory {
public:
    static std::optional<Inventory> Instance;

    // At most one entry per type, in the order of first addition. Counts have no upper limit.
    std::vector<InventoryItem> Collection;

    static Inventory& GetInstance() { return CheckInstance(); }
    static Inventory& CheckInstance();
    // Replaces the shared inventory by what the store holds now.
    static Inventory& CreateInstance();
    // After the store was emptied: the shared inventory becomes the empty one stored there.
    static void FullReset();

    // Adds count (which may be negative) to the type's entry, or appends one; saves.
    void AddItem(LevelObjectType newItem, int count);
    // Sets the type's count, appending an entry if there is none; saves.
    void SetItemsCount(LevelObjectType newItem, int count);
    // Whether there is an entry, whatever its count.
    bool HasItem(LevelObjectType item) const;
    int ItemCount(LevelObjectType item) const;
    // Takes one away; the last one removes the entry. A missing type changes and saves nothing.
    void UseItem(LevelObjectType item);
    void Save() const;

    // Drops entries of unknown types. (Repeats of a type stay: the first is the one found.)
    void Check(RecordCheck& check);

    // The stored form: these keys in this order.
    template <class Self, class Field> static void Fields(Self& self, Field&& field) {
        field("Collection", self.Collection);
    }

private:
    InventoryItem* Find(LevelObjectType type);
    const InventoryItem* Find(LevelObjectType type) const;
    void LogCount(const InventoryItem& item) const;
};

}  // namespace hw
