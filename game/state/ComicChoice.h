#pragma once
// Which comic "ComixScene" shows next: 1 the opening comic, 2 the ending one. Set by whoever
// loads that scene (a new game, the final boss's computer); it keeps its value afterwards.

#include <cstdint>

namespace hw::ComicChoice {

inline std::int32_t ComixNumber = 1;

}  // namespace hw::ComicChoice
