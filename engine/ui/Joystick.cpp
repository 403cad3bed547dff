/*
 * Turns pointer, gamepad, key and scripted input into one deflection. The pointer methods only
 * record which pointer owns the drag and how far it pulls; Refresh then picks a single source,
 * clamps it, applies the dead zone, stores the result for the getters and moves the knob.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace hw {

namespace {

// Keeps the direction and shortens only what is too long: (3, 4) becomes (0.6, 0.8).
Vec2 ClampToUnitCircle(Vec2 v) {
    float length = v.Length();
    return length > 1.0f ? v * (1.0f / length) : v;
}

}  // namespace

Vec2 Joystick::DragDeflection(Vec2 pixels) const {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return {};
    Rect r = rect->ScreenRect();
    // A 200 x 100 pixel area with HandleRange 1 has radius 50, so a pointer 25 pixels right of the
    // centre gives x = 0.5.
    float radius = std::min(r.Width, r.Height) * 0.5f * HandleRange;
    if (radius <= 0) return {};
    return ClampToUnitCircle((pixels - r.Center()) * (1.0f / radius));
}

Vec2 Joystick::KeyDeflection() const {
    const Input& input = Input::Get();
    auto held = [&](std::string_view a, std::string_view b) { return input.IsKeyHeld(a) || input.IsKeyHeld(b); };
    // Opposite keys cancel out, and the clamp brings a diagonal down to about 0.71 on each axis.
    Vec2 keys{(held("Right", "D") ? 1.0f : 0.0f) - (held("Left", "A") ? 1.0f : 0.0f),
              (held("Up", "W") ? 1.0f : 0.0f) - (held("Down", "S") ? 1.0f : 0.0f)};
    return ClampToUnitCircle(keys);
}

RectTransform* Joystick::Knob() {
    if (!Handle)
        if (Transform* child = transform().Find("Handle")) Handle = child->gameObject().GetComponent<RectTransform>();
    return Handle.Get();
}

void Joystick::Refresh() {
    const Input& input = Input::Get();
    Vec2 deflection;
    // A scripted stick or a held pointer wins even at zero deflection, whereas the pad must be off
    // centre to beat the keys.
    if (std::optional<Vec2> scripted = input.ScriptedStick()) {
        deflection = *scripted;
    } else if (_dragPointer) {
        deflection = _dragDeflection;
    } else if (Vec2 pad = input.LeftStick(); pad.Length() > 0) {
        deflection = pad;
    } else if (KeyboardEnabled) {
        deflection = KeyDeflection();
    }
    deflection = ClampToUnitCircle(deflection);
    // The dead zone cuts without rescaling: with 0.25, a length of 0.24 reads as zero and 0.3
    // stays 0.3.
    if (deflection.Length() < DeadZone) deflection = {};
    _deflection = deflection;

    if (RectTransform* knob = Knob()) {
        const auto* rect = gameObject().GetComponent<RectTransform>();
        Rect area = rect ? rect->CanvasRect() : Rect{};
        // Measured in canvas units, since AnchoredPosition uses them; DragDeflection works in
        // screen pixels like the pointer.
        float travel = std::min(area.Width, area.Height) * 0.5f * HandleRange;
        knob->AnchoredPosition = _deflection * travel;
    }
}

void Joystick::PointerDown(int64_t pointerId, Vec2 pixels) {
    // The first pointer keeps the stick until it goes up; a second finger is ignored.
    if (_dragPointer && *_dragPointer != pointerId) return;
    _dragPointer = pointerId;
    _dragDeflection = DragDeflection(pixels);
}

void Joystick::PointerDrag(int64_t pointerId, Vec2 pixels) {
    if (_dragPointer == pointerId) _dragDeflection = DragDeflection(pixels);
}

void Joystick::PointerUp(int64_t pointerId, Vec2 pixels, bool inside) {
    if (_dragPointer != pointerId) return;
    _dragPointer.reset();
    _dragDeflection = {};
}

void Joystick::OnDisable() {
    _dragPointer.reset();
    _dragDeflection = {};
    _deflection = {};
    if (RectTransform* knob = Knob()) knob->AnchoredPosition = {};
}

}  // namespace hw
