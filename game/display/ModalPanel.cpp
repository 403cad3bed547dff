/*
 * Ties the game's pause and the open-panel entry to the component's enabled state, so hiding the
 * panel by any route undoes both.
 */
#include "game/display/ModalPanel.h"

#include "engine/core/GameObject.h"
#include "game/display/OpenPanels.h"
#include "game/platform/GamePause.h"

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
