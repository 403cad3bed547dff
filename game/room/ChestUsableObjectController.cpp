/*
 * Opens a chest in one of two ways: ActivateChest plays the full show and saves the result, while
 * SetAlreadyActivated silently puts a chest into its opened look. Both end by removing the trigger
 * colliders and then this component, so neither can be followed by another use.
 */
#include "game/room/ChestUsableObjectController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/presentation/SoundController.h"
#include "game/state/GameData.h"
#include "game/state/WorldData.h"

namespace hw {

void ChestUsableObjectController::RemoveTriggers() {
    // Solid colliders stay, so the opened chest still blocks the way.
    for (Collider* collider : gameObject().GetComponents<Collider>())
        if (collider->IsTrigger()) Destroy(collider);
}

void ChestUsableObjectController::ActivateChest() {
    if (GameObject* particle = _particle.Get()) particle->SetActive(true);
    if (GameObject* top = _top.Get()) {
        // The lid leaves the chest's hierarchy so that it flies on its own.
        top->transform().SetParent(nullptr, true);
        auto* body = top->AddComponent<Rigidbody>();
        top->AddComponent<BoxCollider>()->SetSize(_topSize);
        // The upward part is at least 3, so the lid always leaves upwards, while the sideways
        // parts may point either way.
        body->AddForce({Random::Range(-3.0f, 3.0f), Random::Range(3.0f, 6.0f), Random::Range(-3.0f, 3.0f)},
                       ForceMode::Impulse);
        body->AddTorque({5, 0, 0});
    }
    RemoveTriggers();
    SoundController::Instance().OpenChest();
    SaveChestActivated();
    Destroy(this);
}

void ChestUsableObjectController::SaveChestActivated() {
    WorldData& world = WorldData::GetWorld();
    // The record is keyed by room number, not by chest.
    world.ActivateCollectable(GameData::GetCurrentRoomNumber());
    world.Save();
}

void ChestUsableObjectController::SetAlreadyActivated() {
    // No lid flight, sound or save here: the lid is simply taken away.
    if (GameObject* top = _top.Get()) Destroy(top);
    RemoveTriggers();
    Destroy(this);
}

}  // namespace hw
