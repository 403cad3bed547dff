/*
 * Gathers points and other boxes into bounds; the inverted start values let the first point set
 * both corners, and later ones can only widen them.
 */
#pragma once
// An axis-aligned box. An empty box (Min > Max) grows to fit whatever it encapsulates.

#include <limits>

#include "engine/core/Math.h"

namespace hw {

struct Aabb {
    Vec3 Min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec3 Max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
             std::numeric_limits<float>::lowest()};

    // One axis is enough, as Encapsulate updates all three together.
    bool Empty() const { return Min.x > Max.x; }
    Vec3 Center() const { return (Min + Max) * 0.5f; }
    Vec3 Size() const { return Empty() ? Vec3::Zero() : Max - Min; }
    void Encapsulate(const Vec3& p) {
        Min = {std::min(Min.x, p.x), std::min(Min.y, p.y), std::min(Min.z, p.z)};
        Max = {std::max(Max.x, p.x), std::max(Max.y, p.y), std::max(Max.z, p.z)};
    }
    void Encapsulate(const Aabb& b) {
        // An empty box's inverted corners, taken as points, would stretch this one across the
        // whole float range.
        if (b.Empty()) return;
        Encapsulate(b.Min);
        Encapsulate(b.Max);
    }
};

}  // namespace hw
