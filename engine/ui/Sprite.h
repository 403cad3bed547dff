#pragma once
// The procedural sprite set: white shapes with soft edges, tinted by the image colour.

#include <string_view>

namespace hw {

enum class SpriteShape {
    Solid,        // the whole rectangle
    RoundedRect,  // corners rounded by a quarter of the short side
    Circle,
    Ring,         // a circle outline, a tenth of the diameter thick
    Triangle,     // pointing up; rotate the image for other directions
    Cross,        // an X
    Plus,
    Diamond,
    Star,         // five points
    Heart,
};

inline constexpr int SpriteShapeCount = 10;

std::string_view SpriteName(SpriteShape shape);
// Coverage 0..1 of the shape at (u, v), each 0..1 across the sprite, v up.
float SpriteCoverage(SpriteShape shape, float u, float v);

}  // namespace hw
