/*
 * Works out on demand where a graphic sits on screen, from its RectTransform and the rotations of
 * the widgets above it.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace hw {

WidgetPlacement Graphic::Placement() const {
    WidgetPlacement placement;
    placement.Rotation = ScreenRotation();
    if (const auto* rt = gameObject().GetComponent<RectTransform>()) {
        // Without a RectTransform the defaults stay: an empty rectangle, scale 1 and rotation 0.
        placement.Scale = rt->ScaleFactor();
        placement.Screen = rt->ScreenRect();
        placement.Pivot = {placement.Screen.X + placement.Screen.Width * rt->Pivot.x,
                           placement.Screen.Y + placement.Screen.Height * rt->Pivot.y};
    }
    return placement;
}

float Graphic::ScreenRotation() const {
    float degrees = 0;
    // The walk ends at the first object without a RectTransform, so rotations above that one do
    // not count.
    for (const Transform* t = &transform(); t && t->gameObject().GetComponent<RectTransform>(); t = t->Parent())
        degrees += Mathf::DeltaAngle(0.0f, t->LocalEulerAngles().z);
    return degrees;
}

}  // namespace hw
