#pragma once
// What the hero and the room show on the heads-up display. The scene's InterfaceController
// implements it; the components below the interface find it by a scene search for Hud, and a
// scene without a HUD (a test room) simply has none.
//
// `withAnimation` makes a newly shown button pulse ("clickme") or an icon scale in.

namespace hw {

class Hud {
public:
    virtual ~Hud() = default;
    virtual void SetMeleeButtonActive(bool active, bool withAnimation = false) = 0;
    virtual void SetRangeButtonActive(bool active, bool withAnimation = false) = 0;
    virtual void SetJumpButtonActive(bool active, bool withAnimation = false) = 0;
    // When shown, the counter reads `bombsCount`.
    virtual void SetBombButtonActive(bool active, bool withAnimation = false, int bombsCount = 0) = 0;
    virtual void SetMedicalKitIconActive(bool active, bool withAnimation) = 0;
};

}  // namespace hw
