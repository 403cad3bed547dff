#pragma once
// The loot of something that dies: its health holder calls Drop() at death, before the owner
// goes. One row of the table is chosen by a single uniform draw against the running sum of
// the chances; rows that sum to less than 1 leave the rest of the draw empty-handed.
// Each copy of the chosen row appears half a unit above the dying object and is thrown by a
// random impulse on its physics body.

#include <vector>

#include "engine/core/Component.h"
#include "game/combat/CombatParts.h"
#include "game/room/DropInfo.h"

namespace hw {

class DropAbility : public Component, public DeathLoot {
public:
    static constexpr float DropHeight = 0.5f;

    // The loot table, in order; set by the template.
    void SetItems(std::vector<DropInfo> items) { _items = std::move(items); }
    const std::vector<DropInfo>& Items() const { return _items; }

    void Drop() override;
    void DropItem(const DropInfo& item);

private:
    std::vector<DropInfo> _items;
};

}  // namespace hw
