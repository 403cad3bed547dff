#pragma once
// The sequence lock. Every press that reaches it appends the button's logic number to the
// combination entered so far: a right step lights the lamp green for a moment, a wrong one
// lights it red and the entry starts over empty (the wrong digit is dropped), and the complete
// combination clears the room. Solved, it ignores every press for the rest of the visit; the
// room controller shows a solved machine again, silently, on later visits. A partial entry is
// never saved.
//
// Expects (set by the template): the lamp's renderer and its three materials, the light and its
// three colours, and SuccessCombination, the solution as decimal digits.

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/puzzle/ActivatableObjectController.h"
#include "game/puzzle/RoomPuzzles.h"

namespace hw {

class LogicMachineController : public ActivatableObjectController, public RoomLogicMachine {
public:
    // How long a step's light shows.
    static constexpr float FlashTime = 0.2f;

    std::string SuccessCombination;

    // Tuning of the template.
    void SetLamp(MeshRenderer* renderer, std::shared_ptr<Material> defaultMaterial, std::shared_ptr<Material> success,
                 std::shared_ptr<Material> error) {
        _lightRenderer.Reset(renderer);
        _defaultLightMaterial = std::move(defaultMaterial);
        _successLightMaterial = std::move(success);
        _errorLightMaterial = std::move(error);
    }
    void SetLight(Light* light, Color defaultColor, Color success, Color error) {
        _light.Reset(light);
        _lightColorDefault = defaultColor;
        _lightColorSuccess = success;
        _lightColorError = error;
    }

    void Activate(int logicNumber) override;
    void FullyActivate(bool sound) override;
    void BringLightBack();

    const std::string& CurrentCombination() const { return _currentCombination; }
    bool IsActivated() const { return _activated; }

private:
    void Show(const std::shared_ptr<Material>& material, Color color);

    Ref<MeshRenderer> _lightRenderer;
    std::shared_ptr<Material> _defaultLightMaterial;
    std::shared_ptr<Material> _successLightMaterial;
    std::shared_ptr<Material> _errorLightMaterial;
    Ref<Light> _light;
    Color _lightColorDefault = Color::White();
    Color _lightColorSuccess = Color::White();
    Color _lightColorError = Color::White();
    std::string _currentCombination;
    bool _activated = false;
};

}  // namespace hw
