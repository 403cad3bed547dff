#pragma once
// On a room shell and a door place: the renderers that take the room theme's material, and
// those that take its trim (skirting, caps, door frames).

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace hw {

class RoomWallMaterialChanger : public Component {
public:
    // Tuning of the template.
    void AddRendererToChange(MeshRenderer* renderer) { _meshRenderersToChange.emplace_back(renderer); }
    void AddTrimRendererToChange(MeshRenderer* renderer) { _trimRenderersToChange.emplace_back(renderer); }

    void SetMaterial(const std::shared_ptr<Material>& material) { Give(_meshRenderersToChange, material); }
    void SetTrimMaterial(const std::shared_ptr<Material>& material) { Give(_trimRenderersToChange, material); }

private:
    static void Give(const std::vector<Ref<MeshRenderer>>& renderers, const std::shared_ptr<Material>& material) {
        if (!material) return;
        for (const Ref<MeshRenderer>& renderer : renderers)
            if (renderer) renderer->SetMaterial(material);
    }

    std::vector<Ref<MeshRenderer>> _meshRenderersToChange;
    std::vector<Ref<MeshRenderer>> _trimRenderersToChange;
};

}  // namespace hw
