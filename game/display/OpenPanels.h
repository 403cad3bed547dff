#pragma once
// The panels open over the game, in the order they opened: medium and big messages, the map,
// the inventory, crafting and fish-feed menus, the rate-us panel, the pause menu. Escape closes
// the topmost one; with none open it opens the pause menu (the scene's fallback, when it has
// one). While any panel is open the HUD's shortcuts and its Use / Buy / Take buttons rest.
//
// A panel tells when it opens (with how to close it) and when it closes; one that goes away
// with its scene is forgotten. Pausing is the panel's own business (GamePause).

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hw {

class OpenPanels {
public:
    using Close = std::function<void()>;

    static void Opened(Component& panel, Close close);
    static void Closed(const Component& panel);
    static bool IsOpen(const Component& panel);
    // Open and above every other open panel.
    static bool IsTopmost(const Component& panel);
    static bool AnyOpen();
    // Escape: closes the topmost panel, or with none open runs the fallback. True when
    // something happened.
    static bool Escape();

    // What Escape does with nothing open (the pause menu); one per scene, forgotten with it.
    static void SetFallback(Component& owner, Close open);

private:
    struct Entry {
        Ref<Component> panel;
        Close close;
    };
    static void Prune();

    static std::vector<Entry> s_open;
    static Entry s_fallback;
};

}  // namespace hw
