/*
 * Changes the tiling once, at start, so scaling the object later leaves its texture as it was.
 */
#include "game/presentation/AutoTiltTexture.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace hw {

void AutoTiltTexture::Start() {
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) return;
    std::shared_ptr<Material> shared = renderer->Material();
    if (!shared) return;
    std::shared_ptr<Material> own = shared->Clone();
    const Vec3 scale = transform().LocalScale();
    // Scale (4, 1, 2) turns tiling (1, 1) into (4, 2); the height plays no part.
    own->TextureScale = {own->TextureScale.x * scale.x, own->TextureScale.y * scale.z};
    if (renderer->Materials().size() <= 1) renderer->SetMaterial(own);
    else renderer->SetMaterialAt(0, own);
}

}  // namespace hw
