#pragma once
// One row of a loot table.

#include <string>

namespace hw {

struct DropInfo {
    // The drop template to create (a DropItemController, a physics body, tag "Drop").
    std::string Template;
    // Copies created when the row is chosen.
    int Count = 1;
    // Probability of the row; the rows' chances add up in order against one draw.
    float Chance = 1.0f;
    // Strength of the random throw of each copy.
    float ForcePower = 1.0f;
};

}  // namespace hw
