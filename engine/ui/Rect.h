#pragma once
// An axis-aligned rectangle: x, y is the bottom-left corner (screen pixels or canvas units).

#include <algorithm>

#include "engine/core/Math.h"

namespace hw {

struct Rect {
    float X = 0, Y = 0, Width = 0, Height = 0;

    constexpr float XMax() const { return X + Width; }
    constexpr float YMax() const { return Y + Height; }
    constexpr Vec2 Min() const { return {X, Y}; }
    constexpr Vec2 Max() const { return {X + Width, Y + Height}; }
    constexpr Vec2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    constexpr Vec2 Size() const { return {Width, Height}; }
    // Edges included, so a tap on the border of a button still counts.
    constexpr bool Contains(Vec2 p) const { return p.x >= X && p.x <= XMax() && p.y >= Y && p.y <= YMax(); }
    constexpr bool Overlaps(const Rect& o) const {
        return X < o.XMax() && o.X < XMax() && Y < o.YMax() && o.Y < YMax();
    }
    constexpr Rect Scaled(float s) const { return {X * s, Y * s, Width * s, Height * s}; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace hw
