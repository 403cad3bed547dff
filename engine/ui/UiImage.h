#pragma once
// An image widget: a procedural sprite (or an icon of the atlas, when Icon is set) tinted by
// Color, optionally filled only in part
// (horizontally from the left, or radially clockwise from the top), rotated with its object.
// (Named UiImage because the renderer's pixel buffer is hw::Image.)

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace hw {

enum class FillMethod { None, Horizontal, Radial };

class UiImage : public Graphic {
public:
    SpriteShape Sprite = SpriteShape::Solid;
    // An icon added to the UiAtlas; -1 draws Sprite.
    int Icon = -1;
    FillMethod Fill = FillMethod::None;
    // 0..1 of the image that shows when filled.
    float FillAmount = 1.0f;
    bool FillClockwise = true;

    void Populate(UiDrawList& list, const WidgetPlacement& placement) const override;
};

}  // namespace hw
