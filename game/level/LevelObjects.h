#pragma once
// The object catalogue: which template builds each object type. A type's template is
// registered under the type's own name ("EnemyMelee").

#include <optional>
#include <string>

#include "game/level/LevelObjectType.h"

namespace hw {

class LevelObjects {
public:
    // None for the types that are never built from a cell and for numbers outside 1 to 138.
    static std::optional<std::string> GetTemplate(LevelObjectType type);
};

}  // namespace hw
