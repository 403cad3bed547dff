#pragma once
// The final boss's computer. Once the room has been cleared the room controller turns it off:
// the screen shows the dark material and the computer's animation stops for good.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hw {

class Material;
class MeshRenderer;

class FinalBossComputerController : public Component {
public:
    // Tuning of the template.
    void SetOffMaterial(std::shared_ptr<Material> material) { _offMaterial = std::move(material); }
    void SetMeshToOff(MeshRenderer* screen) { _meshToOff.Reset(screen); }

    void TurnOff();

private:
    std::shared_ptr<Material> _offMaterial;
    Ref<MeshRenderer> _meshToOff;
};

}  // namespace hw
