#pragma once
// The rectangle of a widget, laid out against its parent widget's rectangle.
//
// The anchors are fractions of the parent rectangle (0,0 bottom-left, 1,1 top-right). The
// rectangle's size is the anchored area's size plus SizeDelta; its pivot (a fraction of its
// own size) sits at the point of the anchored area that the pivot names, moved by
// AnchoredPosition. So with both anchors at one point, SizeDelta is the size and
// AnchoredPosition the pivot's offset from that point; with anchors (0,0)-(1,1) and zero
// SizeDelta the widget fills its parent. Units are the canvas's reference units; the
// object's local x/y scale then scales the rectangle about its pivot.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace hw {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 AnchoredPosition{0, 0};
    Vec2 SizeDelta{100, 100};

    // The widget's own rectangle, or a new one (centred, 100 x 100) when it has none yet.
    static RectTransform& Of(GameObject& object);

    // Both anchors at one point of the parent; `size` is then the widget's size.
    void SetAnchor(Vec2 anchor, Vec2 size, Vec2 position = {0, 0});
    // Fills the parent, less `inset` on every side.
    void Stretch(float inset = 0);

    // In the canvas's reference units, origin at the canvas's bottom-left corner.
    Rect CanvasRect() const;
    // The same, given the parent widget's canvas rectangle (for passes that walk down the tree).
    Rect CanvasRectIn(const Rect& parent) const;
    // In screen pixels, origin bottom-left.
    Rect ScreenRect() const;
    // Screen pixels per reference unit for this widget (its outermost canvas's scale).
    float ScaleFactor() const;

    // The canvas this widget belongs to (nearest up the hierarchy, itself included).
    Canvas* GetCanvas() const;
    // The rectangle of the nearest widget above this one; none for a canvas root.
    RectTransform* ParentRect() const;
};

}  // namespace hw
