/*
 * Hands a health component the renderers to change on a hit, the material to restore afterwards,
 * and the two highlight materials, which every caller shares.
 */
#include "game/content/HitFlash.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/DamageableObjectHighlighted.h"

namespace hw {

// The first call makes both materials whichever is asked for; later calls only choose between
// them.
std::shared_ptr<Material> HitFlashMaterial(bool calm) {
    static const std::shared_ptr<Material> s_flash = [] {
        // Far brighter than white: whatever colour the parts have, they read white and glow.
        auto m = Material::Create(ShaderKind::Unlit, Color(3.5f, 3.5f, 3.5f, 1));
        m->Name = "HitFlash";
        m->Emission = 0.6f;
        return m;
    }();
    static const std::shared_ptr<Material> s_tint = [] {
        auto m = Material::Create(ShaderKind::Lit, Color(1.35f, 1.15f, 1.1f, 1));
        m->Name = "HitTint";
        return m;
    }();
    return calm ? s_tint : s_flash;
}

void SetUpHitFlash(DamageableObjectHighlighted& health, const std::vector<MeshRenderer*>& renderers) {
    for (MeshRenderer* renderer : renderers) {
        // Null entries are skipped, so a list may have gaps.
        if (!renderer) continue;
        health.AddRendererToChange(renderer);
        // The material is read here, so renderers need their normal one before this call.
        health.SetDefaultMaterial(renderer->Material());
    }
    health.SetHighlightedMaterial(HitFlashMaterial(false));
    health.SetCalmHighlightedMaterial(HitFlashMaterial(true));
}

}  // namespace hw
