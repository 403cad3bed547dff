#pragma once
// How a surface is drawn: shader kind, main colour, an optional texture with scale and offset.
// Colours are as the player sees them (sRGB); the lit shader turns them into light itself.
// Materials are shared through std::shared_ptr: changing a shared material changes every
// renderer that uses it. Copying a Material (or Clone()) gives an independent one.

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace hw {

enum class ShaderKind {
    Lit,          // ambient, lights, shadows and a specular term
    Unlit,        // colour times texture, no lighting
    Transparent,  // lit, blended by the colour's alpha, drawn after opaque surfaces back to front
};

class Material {
public:
    ShaderKind Shader = ShaderKind::Lit;
    hw::Color Color = hw::Color::White();
    std::shared_ptr<hw::Texture> Texture;  // none: plain colour
    Vec2 TextureScale{1, 1};
    Vec2 TextureOffset{0, 0};
    // 0 matte .. 1 glossy; scaled by the scene's reflection intensity.
    float Smoothness = 0.3f;
    // How much the surface shines by itself: 0 only lit; 1 and more it glows (lamps, screens,
    // shots) and spills a soft halo round it. On opaque surfaces the texture's alpha masks it
    // (a texel of alpha 0 does not shine); vertex colours' alpha adds to it per vertex.
    float Emission = 0.0f;
    // Texture coordinates from the world position instead of the mesh: faces that look up or
    // down take (x, z), upright faces (along the face, y); both times TextureScale plus the
    // offset. Wall and floor pieces built separately then join without a seam.
    bool WorldUv = false;
    // Drawn on upright faces instead of Texture when set (a wall's pattern beside a floor's).
    std::shared_ptr<hw::Texture> SideTexture;
    std::string Name;

    static std::shared_ptr<Material> Create(ShaderKind shader, hw::Color color = hw::Color::White());
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

}  // namespace hw
