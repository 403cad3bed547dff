#pragma once
// A widget that draws: an image or a text. RaycastTarget makes it catch the pointer (and
// block widgets below it); UI::Raycast finds the topmost one.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Tintable.h"
#include "engine/ui/Rect.h"

namespace hw {

class UiDrawList;

// Where a graphic draws this frame, worked out once by the draw pass walking down the tree.
struct WidgetPlacement {
    Rect Screen;       // pixels
    Vec2 Pivot;        // pixels
    float Scale = 1;   // pixels per reference unit
    float Rotation = 0;  // degrees counter-clockwise, the widget's and its parents'
};

class Graphic : public Component, public Tintable {
public:
    hw::Color Color = hw::Color::White();
    bool RaycastTarget = true;

    // Animations' colour tracks set Color.
    void SetTint(const hw::Color& color) override { Color = color; }

    // Adds this graphic's triangles in screen pixels; called only while it is active and enabled.
    virtual void Populate(UiDrawList& list, const WidgetPlacement& placement) const = 0;
    // The placement as the draw pass would find it now.
    WidgetPlacement Placement() const;

    // The object's rotation about the screen normal, in degrees counter-clockwise, summed up
    // the widget tree (the object's z rotation and its parents').
    float ScreenRotation() const;
};

}  // namespace hw
