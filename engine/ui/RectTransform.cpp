/*
 * Resolves a widget's rectangle by recursing up to the topmost RectTransform, which takes the
 * whole canvas, and applying anchors, size and pivot on the way back. No result is cached here, so
 * each call sees the current fields but repeats the walk.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UI.h"

namespace hw {

namespace {

// The outermost canvas above a widget: its scale holds for the whole tree.
Canvas* RootCanvasOf(const Transform& start) {
    // Each canvas met on the way up replaces the last, which leaves the outermost, or null when
    // there is none.
    Canvas* found = nullptr;
    for (const Transform* t = &start; t; t = t->Parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchor(Vec2 anchor, Vec2 size, Vec2 position) {
    AnchorMin = AnchorMax = anchor;
    SizeDelta = size;
    AnchoredPosition = position;
}

void RectTransform::Stretch(float inset) {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    // SizeDelta adds to the anchored size, so an inset of 10 in a 200 wide parent leaves 180.
    SizeDelta = {-2 * inset, -2 * inset};
    AnchoredPosition = {0, 0};
}

RectTransform* RectTransform::ParentRect() const {
    for (Transform* t = transform().Parent(); t; t = t->Parent())
        if (auto* rect = t->gameObject().GetComponent<RectTransform>()) return rect;
    return nullptr;
}

Canvas* RectTransform::GetCanvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Rect RectTransform::CanvasRect() const {
    RectTransform* parent = ParentRect();
    // The topmost widget's own anchors, size and scale are not used; without a canvas it covers
    // the screen.
    if (!parent) {
        Canvas* root = RootCanvasOf(transform());
        Vec2 size = root ? root->CanvasSize() : UI::ScreenSize();
        return {0, 0, size.x, size.y};
    }
    // The grid writes this widget's anchors, size and position, so it must run before CanvasRectIn
    // reads them. It asks only for its own widget's rectangle, never a child's, so the calls do
    // not loop.
    if (auto* grid = parent->GetComponent<GridLayoutGroup>(); grid && grid->Enabled()) grid->Arrange();
    return CanvasRectIn(parent->CanvasRect());
}

Rect RectTransform::CanvasRectIn(const Rect& p) const {
    Vec2 anchorLow{p.X + p.Width * AnchorMin.x, p.Y + p.Height * AnchorMin.y};
    Vec2 anchorHigh{p.X + p.Width * AnchorMax.x, p.Y + p.Height * AnchorMax.y};
    Vec2 span = anchorHigh - anchorLow;
    // In a 400 wide parent at X = 0, with anchors and pivot at 0.5 and an AnchoredPosition.x of
    // 10, the pivot lands at 210; a width of 100 then starts at 160.
    Vec2 pivotPoint{anchorLow.x + span.x * Pivot.x + AnchoredPosition.x, anchorLow.y + span.y * Pivot.y + AnchoredPosition.y};
    Vec3 scale = transform().LocalScale();
    // A negative scale mirrors the widget, but its rectangle keeps a size as if the scale were
    // positive.
    Vec2 size{(span.x + SizeDelta.x) * std::fabs(scale.x), (span.y + SizeDelta.y) * std::fabs(scale.y)};
    return {pivotPoint.x - size.x * Pivot.x, pivotPoint.y - size.y * Pivot.y, size.x, size.y};
}

float RectTransform::ScaleFactor() const {
    Canvas* root = RootCanvasOf(transform());
    return root ? root->ScaleFactor() : 1.0f;
}

Rect RectTransform::ScreenRect() const { return CanvasRect().Scaled(ScaleFactor()); }

}  // namespace hw
