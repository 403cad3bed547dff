/*
 * Repeats a full scan of the tagged enemies on a timer; between scans, holders read the remembered
 * target, while its distance is measured afresh at each call.
 */
#include "game/combat/FindTargetController.h"

#include "engine/core/Scene.h"

namespace hw {

void FindTargetController::Start() {
    FindTarget();
    InvokeRepeating("FindTarget", SearchPeriod, SearchPeriod, [this] { FindTarget(); });
}

void FindTargetController::FindTarget() {
    const Vec3 own = transform().Position();
    GameObject* choice = nullptr;
    float choiceDistance = 0.0f;
    for (GameObject* enemy : gameObject().GetScene().FindGameObjectsWithTag("Enemy")) {
        const float distance = Vec3::Distance(own, enemy->transform().Position());
        // The strict comparison keeps the earlier of two equally near enemies.
        if (!choice || distance < choiceDistance) {
            choice = enemy;
            choiceDistance = distance;
        }
    }
    // Also runs with null, which clears the old target when no enemy is left.
    _target.Reset(choice);
}

float FindTargetController::DistanceToTarget() const {
    return _target ? Vec3::Distance(transform().Position(), _target->transform().Position()) : 0.0f;
}

}  // namespace hw
