#pragma once
// A widget that takes the pointer: buttons, sliders, the joystick. The UI service hands a
// pointer that goes down on it (mouse or finger) to it until that pointer goes up, so two
// fingers can hold the joystick and press a button at once. A widget that stops being
// active, enabled or interactable loses its pointers (PointerUp with inside = false).

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hw {

class Selectable : public Component {
public:
    bool Interactable = true;

    // Active, enabled and interactable.
    bool CanTakePointer() const { return Interactable && IsActiveAndEnabled(); }

    virtual void PointerDown(int64_t pointerId, Vec2 pixels) {}
    // Every frame while the pointer is held, with where it is now.
    virtual void PointerDrag(int64_t pointerId, Vec2 pixels) {}
    // `inside`: released over this widget.
    virtual void PointerUp(int64_t pointerId, Vec2 pixels, bool inside) {}

protected:
    // Makes sure the UI service runs, even for a widget outside any canvas.
    void Awake() override;
};

}  // namespace hw
