#pragma once
// A widget that draws: an image or a text. RaycastTarget makes it catch the pointer (and
// block widgets below it); UI::Raycast finds the topmost one.

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace hw {

class UiDrawList;

class Graphic : public Component {
public:
    hw::Color Color = hw::Color::White();
    bool RaycastTarget = true;

    // Adds this graphic's triangles in screen pixels; called only while it is active and enabled.
    virtual void Populate(UiDrawList& list) const = 0;

    // The object's rotation about the screen normal, in degrees counter-clockwise, summed up
    // the widget tree (the object's z rotation and its parents').
    float ScreenRotation() const;
};

}  // namespace hw
