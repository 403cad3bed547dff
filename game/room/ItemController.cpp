#include "game/room/ItemController.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"

namespace hw {

void ItemController::Collect() {
    _collected = true;
    // Every item goes, not only keys: one left lying would be collected again at each new
    // touch. Its colliders are switched off at once so that this step's other contacts miss it.
    for (Collider* collider : gameObject().GetComponentsInChildren<Collider>(true)) collider->SetEnabled(false);
    Destroy(&gameObject());
}

}  // namespace hw
