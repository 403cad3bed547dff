#pragma once
// Shared pieces of the fighting templates: the names of the beam parts.

namespace hw::FighterParts {

inline constexpr const char* LaserBeam = "LaserBeam";
inline constexpr const char* LaserBeamStart = "LaserBeamStart";
inline constexpr const char* LaserBeamEnd = "LaserBeamEnd";

}  // namespace hw::FighterParts
