#pragma once
// Keeps the hero's health in the player record. Expects a DamageableObject on the same object;
// without one there is nothing to save.

#include "engine/core/Component.h"

namespace hw {

class PlayerSaver : public Component {
public:
    // Stores the current health (whole points, the fraction dropped) and the maximum; the
    // record's other fields stay as stored.
    void Save();
};

}  // namespace hw
