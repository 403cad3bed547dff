#pragma once
// An item lying in a room (tag "CollectableItem"), picked up by the hero's ItemsCollector.

#include "engine/core/Component.h"
#include "game/level/LevelObjectType.h"

namespace hw {

class ItemController : public Component {
public:
    // The item that collecting this adds to the inventory.
    LevelObjectType Type = LevelObjectType::None;

    // Removes the item from the room, so that it can be collected once only.
    void Collect();
    bool Collected() const { return _collected; }

private:
    bool _collected = false;
};

}  // namespace hw
