/*
 * Pauses the game while the panel is enabled and lists it as open, with a callback that closes it
 * by deactivating its object, which leads to OnDisable.
 */
#include "game/ui/display/ModalPanel.h"

#include "engine/core/GameObject.h"
#include "game/platform/GamePause.h"
#include "game/ui/display/OpenPanels.h"

namespace hw {

void ModalPanel::OnEnable() {
    GamePause::Instance().Hold(*this);
    OpenPanels::Opened(*this, [this] { gameObject().SetActive(false); });
}

void ModalPanel::OnDisable() {
    OpenPanels::Closed(*this);
    if (GamePause* pause = GamePause::Existing()) pause->Release(*this);
}

}  // namespace hw
