#pragma once
// A button: a pointer that goes down inside it and comes up inside it presses it (letting go
// elsewhere cancels, as players expect from touch screens). Handlers run in the order they
// were added; a handler may add or remove handlers, or destroy the button.

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace hw {

class Button : public Selectable {
public:
    void AddListener(std::function<void()> handler);
    void RemoveAllListeners();
    size_t ListenerCount() const { return _listeners.size(); }

    // Runs the handlers if the button is active, enabled and interactable, as a tap would;
    // false when it did not.
    bool Press();

    void PointerDown(int64_t pointerId, Vec2 pixels) override;
    void PointerUp(int64_t pointerId, Vec2 pixels, bool inside) override;

    // A pointer is down on the button now (it shows pressed).
    bool Held() const { return _held > 0; }
    // How many presses went through, from taps, keys or scripts (for feedback that follows them).
    int Presses() const { return _presses; }

private:
    std::vector<std::function<void()>> _listeners;
    int _held = 0;
    int _presses = 0;
};

}  // namespace hw
