/*
 * Reports each trigger entry to the scene's range controller as a spent bullet, without checking
 * what entered; with no controller nothing happens.
 */
#include "game/puzzle/ShootingRangeEndArea.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/puzzle/ShootingRangeController.h"

namespace hw {

void ShootingRangeEndArea::OnTriggerEnter(Collider&) {
    if (auto* range = gameObject().GetScene().FindObjectOfType<ShootingRangeController>()) range->MissBullet();
}

}  // namespace hw
