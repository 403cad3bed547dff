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

    void PointerUp(int64_t pointerId, Vec2 pixels, bool inside) override;

private:
    std::vector<std::function<void()>> _listeners;
};

}  // namespace hw
