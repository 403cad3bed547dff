/*
 * Instantiates the configured template at the owner's position, or returns null when no template
 * is named.
 */
#include "game/combat/SpawnOnDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace hw {

GameObject* SpawnOnDestroy::Spawn() {
    if (_template.empty()) return nullptr;
    return Instantiate(_template, transform().Position(), Quat::Identity());
}

}  // namespace hw
