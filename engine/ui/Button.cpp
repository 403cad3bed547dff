#include "engine/ui/Button.h"

namespace hw {

void Button::AddListener(std::function<void()> handler) {
    if (handler) _listeners.push_back(std::move(handler));
}

void Button::RemoveAllListeners() { _listeners.clear(); }

bool Button::Press() {
    if (!CanTakePointer()) return false;
    // A handler may change the list; this press runs the handlers it started with.
    std::vector<std::function<void()>> handlers = _listeners;
    ++_presses;
    for (auto& handler : handlers) handler();
    return true;
}

void Button::PointerDown(int64_t, Vec2) { ++_held; }

void Button::PointerUp(int64_t pointerId, Vec2 pixels, bool inside) {
    if (_held > 0) --_held;
    if (inside) Press();
}

}  // namespace hw
