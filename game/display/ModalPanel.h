#pragma once
// A panel that stops the game while it shows: the map, the inventory, crafting, fish-feed and
// rate-us menus. Showing its object holds the pause and enters it among the open panels (so
// Escape closes it by hiding it again); hiding it lets both go.

#include "engine/core/Component.h"

namespace hw {

class ModalPanel : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hw
