/*
 * Answers, for a point in a unit square, whether a procedural shape covers it. SpriteCoverage
 * recentres the point and applies one formula per shape, handing the triangle and star to a
 * polygon test. The result is a hard 0 or 1; soft edges come from UiAtlas, which averages many
 * such answers per texel.
 */
#include "engine/ui/Sprite.h"

#include <array>
#include <cmath>

#include "engine/core/Math.h"

namespace hw {

namespace {

// Even-odd rule: counts the edges crossed by a ray going right from p, and an odd count means
// inside. For the triangle and (0.5, 0.5), the slanted edges cross that height at x 0.25 and 0.75;
// only 0.75 lies to the right, so the point is inside.
template <size_t N>
bool InsidePolygon(const std::array<Vec2, N>& points, Vec2 p) {
    bool inside = false;
    for (size_t i = 0, j = N - 1; i < N; j = i++) {
        const Vec2& a = points[i];
        const Vec2& b = points[j];
        // The first test passes only when the edge's ends lie on different sides of p.y, so b.y -
        // a.y is never zero in the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

std::array<Vec2, 10> StarPoints() {
    std::array<Vec2, 10> points;
    for (size_t i = 0; i < points.size(); ++i) {
        // Even points are the tips and odd ones the notches, 36 degrees apart, starting with the
        // tip at (0.5, 0.97).
        float radius = i % 2 == 0 ? 0.5f : 0.2f;
        float angle = 90.0f * Deg2Rad + static_cast<float>(i) * 36.0f * Deg2Rad;
        points[i] = {0.5f + radius * std::cos(angle), 0.47f + radius * std::sin(angle)};
    }
    return points;
}

// Distance from a centred point to the nearer of the lines y = x and y = -x. For (0.2, 0.1) that
// is 0.1 / 1.414, about 0.07, which lies within the Cross's 0.1.
float DistanceToDiagonals(float x, float y) {
    return std::min(std::fabs(x - y), std::fabs(x + y)) / std::sqrt(2.0f);
}

}  // namespace

std::string_view SpriteName(SpriteShape shape) {
    switch (shape) {
        case SpriteShape::Solid: return "Solid";
        case SpriteShape::RoundedRect: return "RoundedRect";
        case SpriteShape::Circle: return "Circle";
        case SpriteShape::Ring: return "Ring";
        case SpriteShape::Triangle: return "Triangle";
        case SpriteShape::Cross: return "Cross";
        case SpriteShape::Plus: return "Plus";
        case SpriteShape::Diamond: return "Diamond";
        case SpriteShape::Star: return "Star";
        case SpriteShape::Heart: return "Heart";
    }
    return "Solid";
}

float SpriteCoverage(SpriteShape shape, float u, float v) {
    float x = u - 0.5f, y = v - 0.5f;
    float r = std::sqrt(x * x + y * y);
    switch (shape) {
        case SpriteShape::Solid: return 1.0f;
        case SpriteShape::RoundedRect: {
            constexpr float radius = 0.25f;
            // Only the part beyond 0.25 from the centre counts, so the circle test shapes just the
            // corners: (0.49, 0.49) leaves 0.24 on both axes, and 0.1152 exceeds 0.0625, so it is
            // outside.
            float dx = std::max(std::fabs(x) - (0.5f - radius), 0.0f);
            float dy = std::max(std::fabs(y) - (0.5f - radius), 0.0f);
            return dx * dx + dy * dy <= radius * radius ? 1.0f : 0.0f;
        }
        case SpriteShape::Circle: return r <= 0.5f ? 1.0f : 0.0f;
        case SpriteShape::Ring: return r <= 0.5f && r >= 0.4f ? 1.0f : 0.0f;
        case SpriteShape::Triangle:
            return InsidePolygon(std::array<Vec2, 3>{Vec2{0, 0}, Vec2{1, 0}, Vec2{0.5f, 1}}, {u, v}) ? 1.0f : 0.0f;
        case SpriteShape::Cross:
            return std::fabs(x) <= 0.45f && std::fabs(y) <= 0.45f && DistanceToDiagonals(x, y) <= 0.1f ? 1.0f : 0.0f;
        case SpriteShape::Plus: return std::fabs(x) <= 0.1f || std::fabs(y) <= 0.1f ? 1.0f : 0.0f;
        case SpriteShape::Diamond: return std::fabs(x) + std::fabs(y) <= 0.5f ? 1.0f : 0.0f;
        case SpriteShape::Star: {
            // Computed on the first call and shared afterwards; the language makes this
            // initialization thread-safe, which matters as the atlas may be baked on another
            // thread.
            static const std::array<Vec2, 10> points = StarPoints();
            return InsidePolygon(points, {u, v}) ? 1.0f : 0.0f;
        }
        case SpriteShape::Heart: {
            float hx = x * 2.3f, hy = (v - 0.45f) * 2.3f;
            float a = hx * hx + hy * hy - 1.0f;
            // The inside of the curve (x² + y² - 1)³ = x²y³. The centre gives -1 and is covered;
            // at hx 0, hy 1.1 the result is positive, which makes the notch at the top.
            return a * a * a - hx * hx * hy * hy * hy <= 0.0f ? 1.0f : 0.0f;
        }
    }
    return 0.0f;
}

}  // namespace hw
