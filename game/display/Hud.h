#pragma once
// What the hero and the room show and open on the heads-up display. The scene's
// InterfaceController implements it; the components below the interface find it by a scene
// search for Hud, and a scene without a HUD (a test room) simply has none.
//
// `withAnimation` makes a newly shown button pulse ("clickme") or an icon scale in.

#include <string>

namespace hw {

class Hud {
public:
    virtual ~Hud() = default;
    virtual void SetMeleeButtonActive(bool active, bool withAnimation = false) = 0;
    virtual void SetRangeButtonActive(bool active, bool withAnimation = false) = 0;
    virtual void SetJumpButtonActive(bool active, bool withAnimation = false) = 0;
    // When shown, the counter reads `bombsCount`.
    virtual void SetBombButtonActive(bool active, bool withAnimation = false, int bombsCount = 0) = 0;
    virtual void SetMapButtonActive(bool active, bool withAnimation) = 0;
    virtual void SetTeleportButtonActive(bool active, bool withAnimation) = 0;
    virtual void SetKeyIconActive(bool active, bool withAnimation) = 0;
    virtual void SetGoldKeyIconActive(bool active, bool withAnimation) = 0;
    virtual void SetMedicalKitIconActive(bool active, bool withAnimation) = 0;

    // The interaction buttons the detector drives: Use with its caption, Buy with the price.
    virtual void SetUseButtonActive(bool active, const std::string& text) = 0;
    virtual void SetBuyButtonActive(bool active, int price) = 0;
    // Take keeps the visibility the scene gave it.
    virtual void SetTakeButtonActive(bool active) = 0;
    virtual void HideAllInteractionButtons() = 0;
    // The whole HUD (the shooting range hides it).
    virtual void ShowMainCanvas(bool show) = 0;

    // The map screen's mode at its next opening: teleport (true) or view.
    virtual void SetMapTeleportation(bool teleportation) = 0;
    // Toggles the map screen.
    virtual void OpenMap() = 0;
    virtual void OpenCraftingMenu() = 0;
    virtual void OpenFishFeedShop() = 0;
    virtual void OpenRateUsMenu() = 0;
};

}  // namespace hw
