/*
 * Funnels drags and both setters through Set, which clamps, stores and shows the value before it
 * notifies listeners.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace hw {

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::AddListener(std::function<void(float)> listener) {
    if (listener) _listeners.push_back(std::move(listener));
}

void Slider::RemoveAllListeners() { _listeners.clear(); }

void Slider::Set(float value, bool notify) {
    float clamped = std::isnan(value) ? 0.0f : Mathf::Clamp01(value);
    bool changed = clamped != _value;
    _value = clamped;
    // Runs even when the value is unchanged, so a fill image or handle assigned later catches up
    // on the next set.
    ShowValue();
    if (!changed || !notify) return;
    // Iterating over a copy lets a listener add or remove listeners, or set the value again,
    // without upsetting this loop.
    std::vector<std::function<void(float)>> listeners = _listeners;
    for (auto& listener : listeners) listener(_value);
}

void Slider::ShowValue() {
    if (UiImage* fill = FillImage.Get()) fill->FillAmount = _value;
    if (RectTransform* handle = Handle.Get()) handle->AnchorMin.x = handle->AnchorMax.x = _value;
}

void Slider::DragTo(Vec2 pixels) {
    const auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    Rect r = rect->ScreenRect();
    if (r.Width <= 0) return;
    // For a widget at X = 100 and 200 wide, a pointer at 150 gives 0.25; beyond the ends, Set
    // clamps.
    SetValue((pixels.x - r.X) / r.Width);
}

void Slider::PointerDown(int64_t pointerId, Vec2 pixels) { DragTo(pixels); }
void Slider::PointerDrag(int64_t pointerId, Vec2 pixels) { DragTo(pixels); }

}  // namespace hw
