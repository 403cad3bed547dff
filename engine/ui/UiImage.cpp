#include "engine/ui/UiImage.h"

#include <cmath>
#include <vector>

#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiDrawList.h"

namespace hw {

namespace {

// Maps fractions of the widget rectangle to the screen (rotated about the pivot) and to the atlas.
struct Mapper {
    Rect rect;
    Rect uv;
    Vec2 pivot;
    float cosA, sinA;

    Vec2 Screen(Vec2 f) const {
        Vec2 p{rect.X + rect.Width * f.x - pivot.x, rect.Y + rect.Height * f.y - pivot.y};
        return {pivot.x + p.x * cosA - p.y * sinA, pivot.y + p.x * sinA + p.y * cosA};
    }
    UiVertex Vertex(Vec2 f, const Color& tint) const {
        return {Screen(f), {uv.X + uv.Width * f.x, uv.Y + uv.Height * (1.0f - f.y)}, tint};
    }
};

// Where a ray from the centre at `degrees` leaves the unit square, in fractions.
Vec2 SquareEdge(float degrees) {
    float c = std::cos(degrees * Deg2Rad), s = std::sin(degrees * Deg2Rad);
    float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
    return {0.5f + c * t, 0.5f + s * t};
}

}  // namespace

void UiImage::Populate(UiDrawList& list, const WidgetPlacement& placement) const {
    const Rect& rect = placement.Screen;
    if (rect.Width <= 0 || rect.Height <= 0) return;
    float amount = std::isnan(FillAmount) ? 0.0f : Mathf::Clamp01(FillAmount);
    if (Fill != FillMethod::None && amount <= 0) return;

    float angle = placement.Rotation * Deg2Rad;
    const UiAtlas& atlas = UiAtlas::Get();
    Mapper map{rect, Icon >= 0 ? atlas.IconUv(Icon) : atlas.SpriteUv(Sprite), placement.Pivot, std::cos(angle), std::sin(angle)};

    if (Fill == FillMethod::Radial && amount < 1.0f) {
        // A fan from the centre, clockwise (or not) from the top, through the corners it passes.
        float direction = FillClockwise ? -1.0f : 1.0f;
        std::vector<float> steps{0.0f};
        for (float corner : {0.125f, 0.375f, 0.625f, 0.875f})
            if (corner < amount) steps.push_back(corner);
        steps.push_back(amount);
        UiVertex centre = map.Vertex({0.5f, 0.5f}, Color);
        for (size_t i = 0; i + 1 < steps.size(); ++i) {
            UiVertex a = map.Vertex(SquareEdge(90.0f + direction * 360.0f * steps[i]), Color);
            UiVertex b = map.Vertex(SquareEdge(90.0f + direction * 360.0f * steps[i + 1]), Color);
            list.AddTriangle(centre, a, b);
        }
        return;
    }

    float right = Fill == FillMethod::Horizontal ? amount : 1.0f;
    UiVertex bl = map.Vertex({0, 0}, Color), br = map.Vertex({right, 0}, Color);
    UiVertex tr = map.Vertex({right, 1}, Color), tl = map.Vertex({0, 1}, Color);
    list.AddTriangle(bl, br, tr);
    list.AddTriangle(bl, tr, tl);
}

}  // namespace hw
