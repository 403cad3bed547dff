/*
 * Allocates a shared material and sets just its shader kind and colour.
 */
#include "engine/render/Material.h"

namespace hw {

std::shared_ptr<Material> Material::Create(ShaderKind shader, hw::Color color) {
    auto m = std::make_shared<Material>();
    m->Shader = shader;
    m->Color = color;
    return m;
}

}  // namespace hw
