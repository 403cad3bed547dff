/*
 * Keeps one unlit material per name; the first call sets its colour, and later calls get the same
 * material whatever colour they pass.
 */
#include "game/content/FighterParts.h"

#include <map>

namespace hw::FighterParts {

std::shared_ptr<Material> Glow(const std::string& name, Color color) {
    static std::map<std::string, std::shared_ptr<Material>> s_materials;
    auto& material = s_materials[name];
    if (!material) {
        material = Material::Create(ShaderKind::Unlit, color);
        material->Name = name;
    }
    return material;
}

}  // namespace hw::FighterParts
