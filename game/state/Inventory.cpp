/*
 * Keeps the carried items in a short list searched by type, and hands the whole list to GameData
 * after each change. The shared copy is loaded through GameData on first use and then stays in
 * memory until CreateInstance loads it anew. A change is made in memory first, then saved.
 */
#include "game/state/Inventory.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/state/GameData.h"

namespace hw {

std::optional<Inventory> Inventory::Instance;

Inventory& Inventory::CheckInstance() {
    if (Instance) return *Instance;
    return CreateInstance();
}

Inventory& Inventory::CreateInstance() {
    // If an instance exists, this assigns over it in place: Inventory references handed out
    // earlier stay valid and show the reloaded items, but pointers to its entries do not.
    Instance = GameData::GetInventory();
    return *Instance;
}

void Inventory::FullReset() { CreateInstance(); }

InventoryItem* Inventory::Find(LevelObjectType type) {
    auto it = std::find_if(Collection.begin(), Collection.end(),
                           [type](const InventoryItem& item) { return item.Type == type; });
    return it == Collection.end() ? nullptr : &*it;
}

const InventoryItem* Inventory::Find(LevelObjectType type) const {
    // The cast is sound only while the other Find just searches and changes nothing.
    return const_cast<Inventory*>(this)->Find(type);
}

void Inventory::LogCount(const InventoryItem& item) const {
    Log::Info(LevelObjectTypeName(item.Type) + " count = " + std::to_string(item.Count));
}

void Inventory::AddItem(LevelObjectType newItem, int count) {
    InventoryItem* item = Find(newItem);
    if (item) {
        // An entry that falls to zero or below stays: 2 plus -2 leaves a count of 0, and HasItem
        // still returns true.
        item->Count += count;
    } else {
        Collection.emplace_back(newItem, count);
        item = &Collection.back();
    }
    LogCount(*item);
    Save();
}

void Inventory::SetItemsCount(LevelObjectType newItem, int count) {
    InventoryItem* item = Find(newItem);
    if (item) {
        item->Count = count;
    } else {
        Collection.emplace_back(newItem, count);
        item = &Collection.back();
    }
    LogCount(*item);
    Save();
}

bool Inventory::HasItem(LevelObjectType item) const { return Find(item) != nullptr; }

int Inventory::ItemCount(LevelObjectType item) const {
    const InventoryItem* entry = Find(item);
    return entry ? entry->Count : 0;
}

void Inventory::UseItem(LevelObjectType item) {
    auto it = std::find_if(Collection.begin(), Collection.end(),
                           [item](const InventoryItem& entry) { return entry.Type == item; });
    if (it == Collection.end()) return;
    // A count of 3 becomes 2; a count of 1, or one already at zero or below, removes the entry.
    if (it->Count > 1)
        --it->Count;
    else
        Collection.erase(it);
    Save();
}

void Inventory::Check(RecordCheck& check) {
    std::vector<InventoryItem> kept;
    for (std::size_t i = 0; i < Collection.size(); ++i) {
        const InventoryItem& item = Collection[i];
        std::string field = "Collection[" + std::to_string(i) + "]";
        if (IsKnown(item.Type))
            kept.push_back(item);
        else
            check.Fault(field, "has the unknown type " + std::to_string(static_cast<int>(item.Type)) + "; dropped");
    }
    Collection = std::move(kept);
}

void Inventory::Save() const { GameData::SaveInventory(*this); }

}  // namespace hw
