#pragma once
// How a surface is drawn: shader kind, main colour, an optional texture with scale and offset.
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
    std::string Name;

    static std::shared_ptr<Material> Create(ShaderKind shader, hw::Color color = hw::Color::White());
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

}  // namespace hw
