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
    for (auto& handler : handlers) handler();
    return true;
}

void Button::PointerUp(int64_t pointerId, Vec2 pixels, bool inside) {
    if (inside) Press();
}

}  // namespace hw
