#pragma once
// A fuse length carried by some projectile templates; the timed projectiles read their own.

#include "engine/core/Component.h"

namespace hw {

class ExplodeByTime : public Component {
public:
    float time = 0.0f;
};

}  // namespace hw
