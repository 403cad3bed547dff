#pragma once
// Ray casts of attackers and movers. They start inside or at the edge of the caster's own
// shapes, so the caster's own colliders (on its object or its children) never count, and
// trigger areas (collectors, doors' entries) are looked through.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace hw {

class GameObject;

namespace CombatRay {

// What beams stop at unless told otherwise.
inline constexpr uint32_t DefaultLayers = PhysicsWorld::AllLayers;
// What would stop `self`'s own body: the layers its layer collides with. Movers look ahead
// for these, so they turn at walls and fighters, not at what they walk through (drops).
uint32_t Obstacles(const GameObject& self);

// The nearest solid hit that does not belong to `self`; false when there is none (or no physics).
bool Cast(const GameObject& self, const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
          RaycastHit& out);

}  // namespace CombatRay
}  // namespace hw
