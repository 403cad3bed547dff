#pragma once
// Marks a drop (tag "Drop") and says what it gives. The drop's template also carries a
// physics body that the throw pushes and a MagnetizedObjectController that pulls it in.

#include "engine/core/Component.h"
#include "game/room/DropItemType.h"

namespace hw {

class DropItemController : public Component {
public:
    DropItemType Type = DropItemType::Coin;
};

}  // namespace hw
