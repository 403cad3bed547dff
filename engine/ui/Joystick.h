#pragma once
// The on-screen stick. A pointer that goes down in its area drags the knob; the deflection
// is the pointer's offset from the area's centre over the knob's travel (HandleRange times
// the area's half size), clamped to the unit circle. Without a drag, a gamepad's left stick
// and then the arrow keys and WASD (when KeyboardEnabled) drive the same deflection. The
// input layer's scripted stick overrides them all. The UI service refreshes the deflection at
// the start of every frame, so every update of the frame reads the same values.

#include <cstdint>
#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace hw {

class RectTransform;

class Joystick : public Selectable {
public:
    using IndexedAs = Joystick;  // looked up every frame
    bool KeyboardEnabled = true;
    float HandleRange = 1.0f;
    // Deflections shorter than this read as zero.
    float DeadZone = 0.0f;
    // The knob; the child named "Handle" when not set.
    Ref<RectTransform> Handle;

    float Horizontal() const { return _deflection.x; }
    float Vertical() const { return _deflection.y; }
    Vec2 Direction() const { return _deflection; }

    // Reads the sources and moves the knob (called by the UI service).
    void Refresh();

    void PointerDown(int64_t pointerId, Vec2 pixels) override;
    void PointerDrag(int64_t pointerId, Vec2 pixels) override;
    void PointerUp(int64_t pointerId, Vec2 pixels, bool inside) override;

protected:
    void OnDisable() override;

private:
    Vec2 DragDeflection(Vec2 pixels) const;
    Vec2 KeyDeflection() const;
    RectTransform* Knob();

    std::optional<int64_t> _dragPointer;
    Vec2 _dragDeflection;
    Vec2 _deflection;
};

}  // namespace hw
