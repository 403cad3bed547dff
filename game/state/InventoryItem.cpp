/*
 * Converts an item entry to and from JSON, with its type and count under fixed keys.
 */
#include "game/state/InventoryItem.h"

namespace hw {

void to_json(Json& j, const InventoryItem& item) {
    WriteField(j, "Type", item.Type);
    WriteField(j, "Count", item.Count);
}

void from_json(const Json& j, InventoryItem& item) {
    ReadField(j, "Type", item.Type);
    ReadField(j, "Count", item.Count);
}

}  // namespace hw
