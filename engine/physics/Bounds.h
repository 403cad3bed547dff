#pragma once
// A world-space axis-aligned box: centre and half sizes.

#include "engine/core/Math.h"

namespace hw {

struct Bounds {
    Vec3 Center;
    Vec3 Extents;
};

}  // namespace hw
