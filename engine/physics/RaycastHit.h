#pragma once
// What a ray cast found.

#include "engine/core/Math.h"

namespace hw {

class Collider;

struct RaycastHit {
    Vec3 Point;
    Vec3 Normal;  // surface normal at Point, unit length, facing the ray
    float Distance = 0;
    hw::Collider* Collider = nullptr;  // valid until the end of the frame
};

}  // namespace hw
