/*
 * Uses the type's own name as its template name, after ruling out None, unlisted numbers and the
 * template-less types.
 */
#include "game/level/LevelObjects.h"

#include "game/level/LevelObjectSets.h"

namespace hw {

std::optional<std::string> LevelObjects::GetTemplate(LevelObjectType type) {
    auto value = static_cast<int>(type);
    if (value < 1 || value >= LevelObjectTypeCount || IsWithoutTemplate(type)) return std::nullopt;
    return LevelObjectTypeName(type);
}

}  // namespace hw
