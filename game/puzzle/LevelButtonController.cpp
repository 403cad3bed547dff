/*
 * Carries a press from a projectile or the puzzle ball to one target, to the room or to the
 * columns. The trigger handler of the big button calls the virtual Activate, so the column button
 * inherits its projectile test and dead time and replaces only the effect. Targets and room are
 * searched for afresh at each press, so no pointer to them is kept between presses.
 */
#include "game/puzzle/LevelButtonController.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/BulletController.h"
#include "game/puzzle/ActivatableFloorController.h"
#include "game/puzzle/ActivatableObjectController.h"
#include "game/puzzle/PuzzleActivatableColumnController.h"

namespace hw {

namespace {
PuzzleRoom* Room() { return ActiveScene().FindObjectOfType<PuzzleRoom>(); }
}  // namespace

ActivatableObjectController* LevelButtonController::FindTarget() {
    for (ActivatableObjectController* target : ActiveScene().FindObjectsOfType<ActivatableObjectController>()) {
        // The cast gives null for a target that is not a floor, and such a target is returned at
        // once; only floors are asked whether they are already open.
        auto* floor = dynamic_cast<ActivatableFloorController*>(target);
        if (floor && floor->IsActivated()) continue;
        return target;
    }
    return nullptr;
}

void LevelButtonController::Activate() {
    if (ActivatableObjectController* target = FindTarget()) {
        target->Activate(LogicNumber);
        return;
    }
    if (PuzzleRoom* room = Room()) room->ActivateRoomAndSave();
}

void BigLevelButtonController::OnTriggerEnter(Collider& other) {
    if (!_enabled || other.gameObject().CompareTag("Bomb")) return;
    if (!other.gameObject().GetComponent<BulletController>()) return;
    Activate();
    // Contacts are ignored until EnableBack runs: with _cooldown at 0.1, a second projectile 0.05
    // seconds after the first does nothing.
    _enabled = false;
    Invoke("EnableBack", _cooldown, [this] { EnableBack(); });
}

void FloorButtonController::Activate() {
    ActivateOnlyVisual();
    if (auto* source = gameObject().GetComponentInChildren<AudioSource>(true)) source->Play();
    // The target gets 0, not LogicNumber, so a floor waiting for its own number, such as 1 or 2,
    // stays shut. The room is cleared afterwards whether or not a target was found.
    if (ActivatableObjectController* target = FindTarget()) target->Activate(0);
    if (PuzzleRoom* room = Room()) room->ActivateRoomAndSave();
}

void FloorButtonController::ActivateOnlyVisual() {
    auto* renderer = gameObject().GetComponentInChildren<MeshRenderer>(true);
    if (!renderer) return;
    std::shared_ptr<Material> current = renderer->Material();
    // A material of its own: the shared plate material of other buttons stays as it is.
    auto pressed = Material::Create(current ? current->Shader : ShaderKind::Lit, Color{0, 1, 0, 1});
    renderer->SetMaterial(pressed);
}

void PuzzleBigLevelButtonController::Activate() {
    std::vector<PuzzleActivatableColumnController*> columns =
        ActiveScene().FindObjectsOfType<PuzzleActivatableColumnController>();
    Log::Info("Columns count = " + std::to_string(columns.size()));
    // Each column flips its own state, so a raised and a lowered column swap places and a second
    // press restores both.
    for (PuzzleActivatableColumnController* column : columns) column->Activate();
}

}  // namespace hw
