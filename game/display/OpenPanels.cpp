/*
 * Keeps a shared stack of open panels, the newest last, and a separate fallback for when it is
 * empty. Entries whose panel is gone are pruned before the top is read or emptiness is judged.
 */
#include "game/display/OpenPanels.h"

#include <algorithm>

namespace hw {

std::vector<OpenPanels::Entry> OpenPanels::s_open;
OpenPanels::Entry OpenPanels::s_fallback;

void OpenPanels::Prune() {
    std::erase_if(s_open, [](const Entry& entry) { return !entry.panel; });
}

void OpenPanels::Opened(Component& panel, Close close) {
    Closed(panel);  // opening again moves it to the top
    s_open.push_back({Ref<Component>(&panel), std::move(close)});
}

void OpenPanels::Closed(const Component& panel) {
    // Erasing a panel that is not listed does nothing, so closing twice is harmless.
    std::erase_if(s_open, [&](const Entry& entry) { return !entry.panel || entry.panel.Get() == &panel; });
}

bool OpenPanels::IsOpen(const Component& panel) {
    return std::any_of(s_open.begin(), s_open.end(), [&](const Entry& entry) { return entry.panel.Get() == &panel; });
}

bool OpenPanels::IsTopmost(const Component& panel) {
    Prune();
    return !s_open.empty() && s_open.back().panel.Get() == &panel;
}

bool OpenPanels::AnyOpen() {
    Prune();
    return !s_open.empty();
}

bool OpenPanels::Escape() {
    Prune();
    if (!s_open.empty()) {
        // The close may open another panel or close more; take the entry off first.
        Entry top = s_open.back();
        s_open.pop_back();
        // If this close leads to Closed for the same panel, its entry is already off the stack.
        if (top.close) top.close();
        return true;
    }
    if (s_fallback.panel && s_fallback.close) {
        // Runs from a copy, so setting a new fallback meanwhile cannot destroy the running
        // function.
        Close open = s_fallback.close;
        open();
        return true;
    }
    return false;
}

void OpenPanels::SetFallback(Component& owner, Close open) { s_fallback = {Ref<Component>(&owner), std::move(open)}; }

}  // namespace hw
