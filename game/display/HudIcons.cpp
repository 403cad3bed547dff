/*
 * Draws each icon as a function from a point in the unit square to a colour. Shape functions
 * combine signed distances to circles, boxes, strokes and convex polygons, and the sign of the
 * result decides whether a point is painted. Single-colour shapes go through Glyph, while the
 * others stack their own colour layers from the bottom up. Painter chooses the function for an
 * icon; Id passes it to the atlas on the first request and keeps the number it gets back.
 */
#include "game/display/HudIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/UiAtlas.h"

namespace hw {

namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Shapes as signed distances in icon units (0..1 across, v up): below 0 is inside.
float Circle(Vec2 p, Vec2 c, float r) { return (p - c).Length() - r; }
// `half` is the outer half size with the rounding included: the box is shrunk by `round` and the
// distance lowered by it again. Outside, the positive parts give the distance to a side or corner;
// inside, the larger negative part gives the depth below the nearest side.
float Box(Vec2 p, Vec2 c, Vec2 half, float round = 0) {
    Vec2 d{std::fabs(p.x - c.x) - half.x + round, std::fabs(p.y - c.y) - half.y + round};
    Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return outside.Length() + std::min(std::max(d.x, d.y), 0.0f) - round;
}
float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    // The nearest point's place along a to b, held to 0..1 so the stroke ends in round caps. The
    // two ends must differ, or this divides by zero.
    float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return (pa - ba * h).Length() - r;
}
// A convex polygon, corners counter-clockwise.
template <size_t N>
float Polygon(Vec2 p, const std::array<Vec2, N>& corners) {
    // Takes the largest signed distance to the edge lines, so a point is inside only when it is
    // behind them all. It starts far below any distance in use, so the first edge replaces it.
    float d = -1e9f;
    for (size_t i = 0; i < N; ++i) {
        Vec2 a = corners[i], b = corners[(i + 1) % N];
        Vec2 edge = b - a;
        // Points outwards only for counter-clockwise corners: a bottom edge running right, (1, 0),
        // gives (0, -1).
        Vec2 normal = Vec2{edge.y, -edge.x} * (1.0f / edge.Length());
        d = std::max(d, Dot(p - a, normal));
    }
    return d;
}
float Union(float a, float b) { return std::min(a, b); }
// Negating b swaps its inside and outside, so what remains is the part of a that b does not cover.
float Cut(float a, float b) { return std::max(a, -b); }

// Colours are not premultiplied, so the weighted sum is divided by the resulting alpha. Two clear
// layers return early, as that alpha would be zero.
Color Over(Color top, Color under) {
    float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return Color::Clear();
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}
Color Fill(float distance, Color color) { return distance <= 0 ? color : Color::Clear(); }

// A white glyph with a soft shadow below and right of it, for coloured discs.
Color Glyph(const std::function<float(Vec2)>& shape, Vec2 p) {
    Color glyph = Fill(shape(p), Color::White());
    // Sampling up and to the left places the copy below and to the right. The 0.02 allowed below
    // makes the shadow slightly wider than the glyph.
    float shadowDistance = shape(p + Vec2{-0.025f, 0.035f});
    Color shadow = shadowDistance <= 0.02f ? Color(0, 0, 0, 0.35f) : Color::Clear();
    return Over(glyph, shadow);
}

float SwordShape(Vec2 p) {
    float blade = Segment(p, {0.33f, 0.33f}, {0.74f, 0.74f}, 0.06f);
    float tip = Polygon(p, std::array<Vec2, 3>{Vec2{0.70f, 0.78f}, Vec2{0.78f, 0.70f}, Vec2{0.86f, 0.86f}});
    float guard = Segment(p, {0.22f, 0.42f}, {0.42f, 0.22f}, 0.05f);
    float grip = Segment(p, {0.17f, 0.17f}, {0.3f, 0.3f}, 0.042f);
    float pommel = Circle(p, {0.14f, 0.14f}, 0.055f);
    return Union(Union(Union(blade, tip), Union(guard, grip)), pommel);
}

float PistolShape(Vec2 p) {
    float body = Box(p, {0.52f, 0.6f}, {0.3f, 0.09f}, 0.03f);
    float muzzle = Box(p, {0.86f, 0.63f}, {0.05f, 0.05f});
    float grip = Polygon(p, std::array<Vec2, 4>{Vec2{0.18f, 0.18f}, Vec2{0.36f, 0.18f}, Vec2{0.42f, 0.53f}, Vec2{0.24f, 0.53f}});
    float guard = Cut(Circle(p, {0.46f, 0.46f}, 0.09f), Circle(p, {0.46f, 0.46f}, 0.05f));
    float sight = Box(p, {0.76f, 0.72f}, {0.02f, 0.03f});
    return Union(Union(Union(body, muzzle), Union(grip, Cut(guard, Box(p, {0.46f, 0.56f}, {0.1f, 0.04f})))), sight);
}

float BombShape(Vec2 p) {
    float ball = Circle(p, {0.44f, 0.4f}, 0.28f);
    float cap = Box(p, {0.6f, 0.62f}, {0.07f, 0.06f}, 0.015f);
    float fuse = Union(Segment(p, {0.63f, 0.68f}, {0.7f, 0.78f}, 0.022f), Segment(p, {0.7f, 0.78f}, {0.8f, 0.8f}, 0.022f));
    return Union(Union(ball, cap), fuse);
}

Color BombIcon(Vec2 p) {
    Color c = Glyph(BombShape, p);
    // A shine on the ball and the spark at the fuse's end.
    if (Circle(p, {0.34f, 0.5f}, 0.06f) <= 0) c = Over(Color(0.75f, 0.8f, 0.9f, 1), c);
    float spark = Union(Box(p, {0.84f, 0.84f}, {0.09f, 0.02f}), Box(p, {0.84f, 0.84f}, {0.02f, 0.09f}));
    if (spark <= 0) c = Over(Color::Hex(0xFFB020), c);
    if (Circle(p, {0.84f, 0.84f}, 0.035f) <= 0) c = Over(Color::Hex(0xFFF2A0), c);
    return c;
}

float JumpShape(Vec2 p) {
    auto chevron = [&](float y) {
        // The arms meet at y + 0.08 and start at y - 0.16, so chevron(0.72) spans 0.56 to 0.80
        // before the stroke's thickness.
        return Union(Segment(p, {0.22f, y - 0.16f}, {0.5f, y + 0.08f}, 0.065f), Segment(p, {0.78f, y - 0.16f}, {0.5f, y + 0.08f}, 0.065f));
    };
    float ground = Box(p, {0.5f, 0.14f}, {0.3f, 0.035f}, 0.03f);
    return Union(Union(chevron(0.72f), chevron(0.46f)), ground);
}

float HandShape(Vec2 p) {
    float palm = Box(p, {0.5f, 0.36f}, {0.17f, 0.16f}, 0.08f);
    float fingers = 1e9f;
    const float tops[] = {0.7f, 0.8f, 0.78f, 0.7f};
    for (int i = 0; i < 4; ++i) {
        float x = 0.37f + 0.087f * static_cast<float>(i);
        // Strokes 0.08 wide stand 0.087 apart, which leaves a thin gap between fingers. They start
        // at 0.45, below the palm's top at 0.52, so they join it.
        fingers = Union(fingers, Segment(p, {x, 0.45f}, {x, tops[i]}, 0.04f));
    }
    float thumb = Segment(p, {0.34f, 0.34f}, {0.2f, 0.52f}, 0.045f);
    return Union(Union(palm, fingers), thumb);
}

float TakeShape(Vec2 p) {
    float arrow = Union(Segment(p, {0.5f, 0.4f}, {0.5f, 0.82f}, 0.06f),
                        Union(Segment(p, {0.5f, 0.84f}, {0.33f, 0.66f}, 0.06f), Segment(p, {0.5f, 0.84f}, {0.67f, 0.66f}, 0.06f)));
    // The cut reaches up to 0.38, past the tray's top at 0.34, and so leaves it open above.
    float tray = Cut(Box(p, {0.5f, 0.24f}, {0.3f, 0.1f}, 0.03f), Box(p, {0.5f, 0.3f}, {0.22f, 0.08f}));
    return Union(arrow, tray);
}

float MapShape(Vec2 p) {
    // Three folded panels, the middle one lower, with a trail to a cross.
    float a = Polygon(p, std::array<Vec2, 4>{Vec2{0.12f, 0.22f}, Vec2{0.38f, 0.16f}, Vec2{0.38f, 0.78f}, Vec2{0.12f, 0.84f}});
    float b = Polygon(p, std::array<Vec2, 4>{Vec2{0.39f, 0.16f}, Vec2{0.62f, 0.22f}, Vec2{0.62f, 0.84f}, Vec2{0.39f, 0.78f}});
    float c = Polygon(p, std::array<Vec2, 4>{Vec2{0.63f, 0.22f}, Vec2{0.88f, 0.16f}, Vec2{0.88f, 0.78f}, Vec2{0.63f, 0.84f}});
    float map = Union(Union(a, b), c);
    float trail = 1e9f;
    // Squaring t bends the trail upwards: t 0 is at (0.22, 0.34) and t 0.4 at (0.388, 0.388).
    for (float t = 0; t < 1.0f; t += 0.2f) trail = Union(trail, Circle(p, {0.22f + 0.42f * t, 0.34f + 0.3f * t * t}, 0.025f));
    float cross = Union(Segment(p, {0.7f, 0.56f}, {0.8f, 0.68f}, 0.025f), Segment(p, {0.8f, 0.56f}, {0.7f, 0.68f}, 0.025f));
    // A glyph has one colour, so the trail and cross are holes in the map.
    return Cut(map, Union(trail, cross));
}

float TeleportShape(Vec2 p) {
    float outer = Cut(Circle(p, {0.5f, 0.5f}, 0.36f), Circle(p, {0.5f, 0.5f}, 0.28f));
    float inner = Cut(Circle(p, {0.5f, 0.5f}, 0.2f), Circle(p, {0.5f, 0.5f}, 0.13f));
    // Covers the outer ring's top, from y 0.66 upwards, to break the circle there.
    float gap = Box(p, {0.5f, 0.86f}, {0.06f, 0.2f});
    return Union(Cut(outer, gap), Union(Cut(inner, Box(p, {0.5f, 0.2f}, {0.05f, 0.12f})), Circle(p, {0.5f, 0.5f}, 0.05f)));
}

float BackpackShape(Vec2 p) {
    float body = Box(p, {0.5f, 0.42f}, {0.25f, 0.28f}, 0.1f);
    float handle = Cut(Box(p, {0.5f, 0.76f}, {0.11f, 0.08f}, 0.06f), Box(p, {0.5f, 0.74f}, {0.06f, 0.05f}, 0.03f));
    float flap = Box(p, {0.5f, 0.58f}, {0.25f, 0.035f});
    float pocket = Box(p, {0.5f, 0.3f}, {0.14f, 0.09f}, 0.03f);
    // The pocket's inner box is removed from the cutter first, so the body loses only an outline
    // 0.03 wide and keeps the pocket's middle.
    return Union(Cut(body, Union(flap, Cut(pocket, Box(p, {0.5f, 0.3f}, {0.11f, 0.06f}, 0.02f)))), handle);
}

float PauseShape(Vec2 p) {
    return Union(Box(p, {0.37f, 0.5f}, {0.07f, 0.24f}, 0.03f), Box(p, {0.63f, 0.5f}, {0.07f, 0.24f}, 0.03f));
}

float HeartDistance(Vec2 p) {
    return Union(Union(Circle(p, {0.34f, 0.6f}, 0.19f), Circle(p, {0.66f, 0.6f}, 0.19f)),
                 Polygon(p, std::array<Vec2, 3>{Vec2{0.165f, 0.53f}, Vec2{0.5f, 0.14f}, Vec2{0.835f, 0.53f}}));
}

Color HeartIcon(Vec2 p) {
    // Subtracting from a distance grows the shape: this dark heart reaches 0.035 beyond the red
    // one painted over it and shows as its rim.
    Color c = Fill(HeartDistance(p) - 0.035f, Color::Hex(0x5A0A16));
    c = Over(Fill(HeartDistance(p), Color::Hex(0xFF3355)), c);
    if (Circle(p, {0.33f, 0.64f}, 0.07f) <= 0) c = Over(Color(1.0f, 0.78f, 0.82f, 1), c);
    return c;
}

Color CoinIcon(Vec2 p) {
    // The darker disc is 0.04 larger in radius than the face above it, which leaves the rim.
    Color c = Fill(Circle(p, {0.5f, 0.5f}, 0.42f), Color::Hex(0x8A5A00));
    c = Over(Fill(Circle(p, {0.5f, 0.5f}, 0.38f), Color::Hex(0xF2C230)), c);
    c = Over(Fill(Cut(Circle(p, {0.5f, 0.5f}, 0.3f), Circle(p, {0.5f, 0.5f}, 0.27f)), Color::Hex(0xB8860B)), c);
    std::array<Vec2, 10> star;
    for (size_t i = 0; i < star.size(); ++i) {
        // Even corners are the star's points and odd ones its notches. They go round in steps of
        // 36 degrees from the top, so corner 0 is at (0.5, 0.69).
        float r = i % 2 == 0 ? 0.2f : 0.085f;
        float a = 90.0f * Deg2Rad + static_cast<float>(i) * 36.0f * Deg2Rad;
        star[i] = {0.5f + r * std::cos(a), 0.49f + r * std::sin(a)};
    }
    // A star as five triangles from its middle.
    bool inStar = false;
    for (size_t i = 0; i < star.size(); i += 2) {
        // Each triangle joins a point to the notches on both sides: for i 0, corners 9, 0 and 1.
        // Adding 9 steps back by one without going below zero.
        std::array<Vec2, 3> tri{star[(i + 9) % 10], star[i], star[(i + 1) % 10]};
        std::array<Vec2, 3> ccw{tri[0], tri[2], tri[1]};
        if (Polygon(p, tri) <= 0 || Polygon(p, ccw) <= 0) inStar = true;
    }
    // The triangles cover just the star's points; the disc through the notches fills the middle.
    if (inStar || Circle(p, {0.5f, 0.49f}, 0.085f) <= 0) c = Over(Color::Hex(0xFFF0A0), c);
    return c;
}

Color KeyIcon(Vec2 p) {
    float ring = Cut(Circle(p, {0.3f, 0.62f}, 0.17f), Circle(p, {0.3f, 0.62f}, 0.08f));
    float shaft = Segment(p, {0.42f, 0.5f}, {0.82f, 0.22f}, 0.05f);
    float teeth = Union(Segment(p, {0.66f, 0.33f}, {0.74f, 0.42f}, 0.04f), Segment(p, {0.76f, 0.26f}, {0.84f, 0.35f}, 0.04f));
    float key = Union(Union(ring, shaft), teeth);
    // The dark key is the same shape grown by 0.03, so the outline follows the ring's hole and the
    // teeth too.
    Color c = Fill(key - 0.03f, Color(0.2f, 0.22f, 0.28f, 1));
    return Over(Fill(key, Color(0.92f, 0.94f, 0.98f, 1)), c);
}

Color MedicalKitIcon(Vec2 p) {
    // Two boxes, the upper one 0.03 smaller on each side, make the outline; the handle and cross
    // are painted over them.
    Color c = Fill(Box(p, {0.5f, 0.45f}, {0.36f, 0.28f}, 0.07f), Color::Hex(0x5A0A16));
    c = Over(Fill(Box(p, {0.5f, 0.45f}, {0.33f, 0.25f}, 0.06f), Color::Hex(0xF4F6F8)), c);
    c = Over(Fill(Cut(Box(p, {0.5f, 0.76f}, {0.12f, 0.07f}, 0.03f), Box(p, {0.5f, 0.74f}, {0.07f, 0.04f})), Color::Hex(0x8A94A3)), c);
    float cross = Union(Box(p, {0.5f, 0.45f}, {0.17f, 0.06f}, 0.02f), Box(p, {0.5f, 0.45f}, {0.06f, 0.17f}, 0.02f));
    return Over(Fill(cross, Color::Hex(0xE8303A)), c);
}

Color HealthFillIcon(Vec2 p) {
    Color top = Color::Hex(0x9BF7BE), bottom = Color::Hex(0x27B368);
    // Height alone sets the colour, and the whole square is opaque: at 0.25 it is a quarter of the
    // way from bottom to top colour.
    float t = p.y;
    Color c{bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t, bottom.b + (top.b - bottom.b) * t, 1};
    // A soft shine along the upper third.
    if (p.y > 0.62f && p.y < 0.78f) c = Over(Color(1, 1, 1, 0.35f), c);
    return c;
}

std::function<Color(float, float)> Painter(HudIcon icon) {
    // The function pointer is captured by value at both levels, so the painter stays valid after
    // this call returns.
    auto glyph = [](float (*shape)(Vec2)) {
        return [shape](float u, float v) { return Glyph([shape](Vec2 q) { return shape(q); }, {u, v}); };
    };
    switch (icon) {
        case HudIcon::Sword: return glyph(SwordShape);
        case HudIcon::Pistol: return glyph(PistolShape);
        case HudIcon::Bomb: return [](float u, float v) { return BombIcon({u, v}); };
        case HudIcon::Jump: return glyph(JumpShape);
        case HudIcon::Use: return glyph(HandShape);
        case HudIcon::Take: return glyph(TakeShape);
        case HudIcon::Map: return glyph(MapShape);
        case HudIcon::Teleport: return glyph(TeleportShape);
        case HudIcon::Inventory: return glyph(BackpackShape);
        case HudIcon::Pause: return glyph(PauseShape);
        case HudIcon::Heart: return [](float u, float v) { return HeartIcon({u, v}); };
        case HudIcon::Coin: return [](float u, float v) { return CoinIcon({u, v}); };
        case HudIcon::Key: return [](float u, float v) { return KeyIcon({u, v}); };
        case HudIcon::MedicalKit: return [](float u, float v) { return MedicalKitIcon({u, v}); };
        case HudIcon::HealthFill: return [](float u, float v) { return HealthFillIcon({u, v}); };
    }
    // Reached by a value without a case above, which then draws as an empty icon.
    return [](float, float) { return Color::Clear(); };
}

}  // namespace

std::string_view HudIcons::Name(HudIcon icon) {
    // Indexed by the enum's value, so the order must match HudIcon. A new icon needs its enum
    // value, the count, a name here and a case in Painter.
    static constexpr std::array<std::string_view, HudIconCount> s_names = {
        "Sword", "Pistol", "Bomb", "Jump", "Use", "Take", "Map", "Teleport", "Inventory", "Pause", "Heart", "Coin", "Key", "MedicalKit", "HealthFill"};
    auto i = static_cast<size_t>(icon);
    return i < s_names.size() ? s_names[i] : "Sword";
}

int HudIcons::Id(HudIcon icon) {
    // Filled once, on the first call; -2 marks an icon that has not been added to the atlas yet.
    static std::array<int, HudIconCount> s_ids = [] {
        std::array<int, HudIconCount> ids;
        ids.fill(-2);
        return ids;
    }();
    // The value indexes the array directly, so it must be one of the enum's. The reference lets
    // the new id be stored in place.
    int& id = s_ids[static_cast<size_t>(icon)];
    if (id == -2) id = UiAtlas::AddIcon("Hud" + std::string(Name(icon)), Painter(icon));
    return id;
}

}  // namespace hw
