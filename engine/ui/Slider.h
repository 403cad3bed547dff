#pragma once
// A horizontal slider with a value 0..1. Dragging sets the value from the pointer's place
// across the widget and notifies the listeners of each change; SetValueWithoutNotify does
// not. The optional fill image's FillAmount and the optional handle's anchors follow the value.

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace hw {

class UiImage;
class RectTransform;

class Slider : public Selectable {
public:
    Ref<UiImage> FillImage;
    Ref<RectTransform> Handle;

    float Value() const { return _value; }
    // Clamped to 0..1 (a NaN reads as 0); listeners hear it when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    void AddListener(std::function<void(float)> listener);
    void RemoveAllListeners();

    void PointerDown(int64_t pointerId, Vec2 pixels) override;
    void PointerDrag(int64_t pointerId, Vec2 pixels) override;

private:
    void Set(float value, bool notify);
    void DragTo(Vec2 pixels);
    void ShowValue();

    float _value = 0;
    std::vector<std::function<void(float)>> _listeners;
};

}  // namespace hw
