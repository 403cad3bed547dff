/*
 * Collects button numbers in _currentCombination and compares the text with SuccessCombination
 * after each press. A press leads to the solved state, a green flash or a red flash with the entry
 * cleared; both flashes end through BringLightBack. FullyActivate is also the direct way to the
 * solved state, without any entry.
 */
#include "game/puzzle/LogicMachineController.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/presentation/SoundController.h"

namespace hw {

void LogicMachineController::Activate(int logicNumber) {
    if (_activated) return;
    _currentCombination += std::to_string(logicNumber);
    if (_currentCombination == SuccessCombination) {
        FullyActivate(true);
        return;
    }
    // The complete entry is handled above, since it would pass this prefix test too. With the
    // solution 312, the presses 3 and 1 are right steps; another 3 makes 313, which clears the
    // entry, and that last 3 does not count as a new first digit.
    if (SuccessCombination.starts_with(_currentCombination)) {
        Log::Info("Right step!");
        SoundController::Instance().Success();
        Show(_successLightMaterial, _lightColorSuccess);
    } else {
        _currentCombination.clear();
        SoundController::Instance().Error();
        Log::Info("Wrong step! Start again");
        Show(_errorLightMaterial, _lightColorError);
    }
    Invoke("BringLightBack", FlashTime, [this] { BringLightBack(); });
}

void LogicMachineController::FullyActivate(bool sound) {
    if (auto* room = ActiveScene().FindObjectOfType<PuzzleRoom>()) room->ActivateRoomAndSave();
    // A flash still due would put the solved lamp out.
    CancelInvoke("BringLightBack");
    Show(_successLightMaterial, _lightColorSuccess);
    _activated = true;
    if (sound) SoundController::Instance().SuccessBig();
}

void LogicMachineController::BringLightBack() { Show(_defaultLightMaterial, _lightColorDefault); }

void LogicMachineController::Show(const std::shared_ptr<Material>& material, Color color) {
    // Without a renderer or material the lamp keeps its look, but the light still changes colour.
    if (MeshRenderer* renderer = _lightRenderer.Get(); renderer && material) renderer->SetMaterial(material);
    if (Light* light = _light.Get()) light->Color = color;
}

}  // namespace hw
