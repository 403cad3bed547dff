#pragma once
// The generator of the dark rooms 41 and 42. A shot button reaches it as a target: room 42 is
// then powered (saved), the hero can use things again and the terminal lights up. Using the
// terminal (its usable object of type ElectricGenerator) runs it for good: lights on, map cell
// (4, 5) revealed, room 41 activated and the room's collectable taken, the generator running
// and the terminal gone.
//
// Three looks, each restored by the room controller on entry: dark, terminal live (slot 1 of
// the terminal's materials shows _terminalActivatedMaterial), running (animation flag
// "activated", terminal removed).
//
// Expects: the terminal object (a child), its renderer with at least two material slots and
// the live material, set by the template; an Animator on the generator or a child. A generator
// without a terminal skips what concerns the terminal.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/puzzle/ActivatableObjectController.h"
#include "game/puzzle/RoomPuzzles.h"

namespace hw {

class ElectricGeneratorController : public ActivatableObjectController, public RoomElectricGenerator {
public:
    static constexpr const char* ActivatedFlag = "activated";
    static constexpr const char* SuccessTerm = "ElectricGeneratorSuccess";

    // Tuning of the template.
    void SetTerminal(GameObject* terminal, MeshRenderer* renderer, std::shared_ptr<Material> activatedMaterial) {
        _terminalToActivate.Reset(terminal);
        _terminalRenderer.Reset(renderer);
        _terminalActivatedMaterial = std::move(activatedMaterial);
    }

    void Activate(int logicNumber) override;
    void TurnOnOnlyTerminalVisual() override;
    void TurnOnVisual() override;
    void TurnOnAndSave() override;

    GameObject* Terminal() const { return _terminalToActivate.Get(); }

private:
    Ref<GameObject> _terminalToActivate;
    Ref<MeshRenderer> _terminalRenderer;
    std::shared_ptr<Material> _terminalActivatedMaterial;
};

}  // namespace hw
