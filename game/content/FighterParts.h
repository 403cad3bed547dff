#pragma once
// Shared pieces of the fighting templates: glowing materials and the names of the beam parts.

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Material.h"

namespace hw::FighterParts {

inline constexpr const char* LaserBeam = "LaserBeam";
inline constexpr const char* LaserBeamStart = "LaserBeamStart";
inline constexpr const char* LaserBeamEnd = "LaserBeamEnd";

// One unlit material per name, shared by every template of the run.
std::shared_ptr<Material> Glow(const std::string& name, Color color);

}  // namespace hw::FighterParts
