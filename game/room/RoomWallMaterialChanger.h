#pragma once
// On a room shell: the renderers that take the room theme's material.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace hw {

class RoomWallMaterialChanger : public Component {
public:
    // Tuning of the shell template.
    void AddRendererToChange(MeshRenderer* renderer) { _meshRenderersToChange.emplace_back(renderer); }

    void SetMaterial(const std::shared_ptr<Material>& material) {
        for (const Ref<MeshRenderer>& renderer : _meshRenderersToChange)
            if (renderer) renderer->SetMaterial(material);
    }

private:
    std::vector<Ref<MeshRenderer>> _meshRenderersToChange;
};

}  // namespace hw
