#pragma once
// A world-space axis-aligned box: centre and half sizes.

#include "engine/core/Math.h"

namespace hw {

struct Bounds {
    Vec3 Center;
    Vec3 Extents;
    Vec3 Min() const { return Center - Extents; }
    Vec3 Max() const { return Center + Extents; }
};

}  // namespace hw
