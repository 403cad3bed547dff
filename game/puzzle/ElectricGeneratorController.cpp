/*
 * Brings the generator on in two stages. Activate marks the generator's room, lets the room's
 * usable objects be detected and lights only the terminal; TurnOnAndSave then reports success,
 * turns on the lightning, records the progress and shows the running generator. The two visual
 * methods change only the scene and save nothing.
 */
#include "game/puzzle/ElectricGeneratorController.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/display/UIMessageSystem.h"
#include "game/platform/Localizer.h"
#include "game/state/GameData.h"
#include "game/state/KnownRooms.h"
#include "game/state/WorldData.h"

namespace hw {

namespace {
// Searches the scene at each call and may find no room, so callers check for null.
PuzzleRoom* Room() { return ActiveScene().FindObjectOfType<PuzzleRoom>(); }
}  // namespace

void ElectricGeneratorController::Activate(int) {
    WorldData& world = WorldData::GetWorld();
    world.ActivateRoom(KnownRooms::GeneratorRoom);
    world.Save();
    if (PuzzleRoom* room = Room()) room->SetUsableDetectorEnabled(true);
    TurnOnOnlyTerminalVisual();
}

void ElectricGeneratorController::TurnOnOnlyTerminalVisual() {
    MeshRenderer* renderer = _terminalRenderer.Get();
    if (!renderer) return;
    std::vector<std::shared_ptr<Material>> materials(renderer->Materials().begin(), renderer->Materials().end());
    // Slot 1 is written next, so the list needs two entries. A single material is repeated to fill
    // the gap, and an empty list gets a null in slot 0; materials beyond the second are kept.
    if (materials.size() < 2) materials.resize(2, materials.empty() ? nullptr : materials.front());
    materials[1] = _terminalActivatedMaterial;
    renderer->SetMaterials(std::move(materials));
}

void ElectricGeneratorController::TurnOnVisual() {
    if (auto* animator = gameObject().GetComponentInChildren<Animator>(true)) animator->SetBool(ActivatedFlag, true);
    TurnOnOnlyTerminalVisual();
    Destroy(_terminalToActivate.Get());
}

void ElectricGeneratorController::TurnOnAndSave() {
    if (auto* messages = ActiveScene().FindObjectOfType<UIMessageSystem>())
        messages->ShowSmallMessage(Localizer::Get(SuccessTerm));
    if (PuzzleRoom* room = Room()) room->EnableLightning(true);
    GameData::OpenWorldFogCell(KnownRooms::GeneratorRevealsCoordinates);
    WorldData& world = WorldData::GetWorld();
    // Both marks are set before the one Save, so they are written together.
    world.ActivateRoom(KnownRooms::Home);
    world.ActivateCollectable(KnownRooms::GeneratorRoom);
    world.Save();
    TurnOnVisual();
}

}  // namespace hw
