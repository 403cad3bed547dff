#pragma once
// The root of a widget tree, drawn in screen space over the 3D scene.
//
// Widgets are laid out in reference units (1920 x 1080 by default) and scaled to the screen
// by a factor that blends the width ratio and the height ratio geometrically: MatchWidthOrHeight
// 0 follows the width, 1 the height, 0.5 lies between. With FitReference (the default) the
// factor is never more than the smaller of the two ratios, so the whole reference rectangle
// stays on screen: a layout made at 1920 x 1080 keeps its edges on a 4:3 or a 21:9 screen
// instead of running off the narrower side. The canvas rectangle covers the whole
// screen whatever its own RectTransform says. Canvases draw in ascending SortOrder; equal
// orders draw in creation order. A canvas inside another canvas is just part of that tree.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hw {

class Canvas : public Component {
public:
    using IndexedAs = Canvas;  // looked up every frame
    Vec2 ReferenceResolution{1920, 1080};
    float MatchWidthOrHeight = 0.5f;
    bool FitReference = true;
    int SortOrder = 0;

    // Pixels per reference unit on the current screen.
    float ScaleFactor() const;
    static float ScaleFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight, bool fitReference = false);
    // The screen in reference units.
    Vec2 CanvasSize() const;

protected:
    void Awake() override;
};

}  // namespace hw
