/*
 * Both functions look up the physics world anew at every call. Without one, a cast finds nothing
 * and the obstacle mask falls back to the default layers.
 */
#include "game/combat/CombatRay.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace hw::CombatRay {

uint32_t Obstacles(const GameObject& self) {
    PhysicsWorld* world = Runtime::Current().FindService<PhysicsWorld>();
    return world ? world->CollisionMask(self.Layer()) : DefaultLayers;
}

bool Cast(const GameObject& self, const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
          RaycastHit& out) {
    PhysicsWorld* world = Runtime::Current().FindService<PhysicsWorld>();
    if (!world) return false;
    // The first hit outside the caster's own hierarchy is returned, so the nearest-hit promise
    // rests on RaycastAll listing its hits by distance.
    for (const RaycastHit& hit : world->RaycastAll(origin, direction, maxDistance, layerMask, true)) {
        const Transform& t = hit.Collider->transform();
        if (&t == &self.transform() || t.IsChildOf(self.transform())) continue;
        out = hit;
        return true;
    }
    return false;
}

}  // namespace hw::CombatRay
