/*
 * Adds up sideways pushes that take the hero out of the way of enemy bullets, working on the floor
 * plane. Homing shots are circled when near, and the others are tested for their closest approach
 * to where the hero stands now. Positions are kept from one call to the next to measure velocity,
 * so it has to be called once a frame with a frame time above zero.
 */
#include "game/autoplay/ShotDodge.h"

#include "engine/physics/SphereCollider.h"
#include "game/combat/ArtilleryBulletController.h"
#include "game/combat/BulletController.h"

namespace hw::autoplay {

namespace {
Vec3 Level(const Vec3& v) { return {v.x, 0.0f, v.z}; }
Vec3 Unit(const Vec3& v) { return Level(v).Length() > 1e-5f ? Level(v).Normalized() : Vec3::Zero(); }
Vec3 Perpendicular(const Vec3& v) { return {-v.z, 0.0f, v.x}; }
}  // namespace

Vec3 ShotDodge::Away(Scene& scene, const Vec3& hero, float dt) {
    Vec3 away;
    const Vec3 at = Level(hero);
    std::map<const GameObject*, Vec3> seen;
    for (BulletController* bullet : scene.FindObjectsOfType<BulletController>()) {
        GameObject& object = bullet->gameObject();
        if (bullet->FriendlyTag != "Enemy" || dynamic_cast<ArtilleryBulletController*>(bullet)) continue;
        const Vec3 p = Level(object.transform().Position());
        seen[&object] = p;
        const Vec3 r = at - p;
        if (bullet->Target()) {
            // A homing shot is slower than the hero: running round keeps it behind.
            if (r.Length() < 3.0f) {
                Vec3 round = Perpendicular(Unit(r));
                // Picks the turn that carries the hero the same way round the room's centre each
                // time, so he does not swing back and forth.
                if (Vec3::Dot(round, Perpendicular(Unit(at))) < 0) round = -round;
                away = away + round + Unit(r) * 0.4f;
            }
            continue;
        }
        Vec3 v;
        // A shot seen for the first time has no earlier position, so its facing and speed stand in
        // for one frame.
        if (auto it = _lastSeen.find(&object); it != _lastSeen.end())
            v = (p - it->second) / dt;
        else
            v = Unit(Level(object.transform().Forward())) * bullet->Speed;
        const float vv = Vec3::Dot(v, v);
        if (vv < 1e-4f) continue;
        // Time of closest approach. With a shot at the origin flying along x at 10 and the hero at
        // (5, 0, 0.2), t is 50 / 100 = 0.5 and the miss is 0.2 along z. That is within a reach of
        // 0.75 for a ball of radius 0.2, so he is pushed along +z; sooner hits push harder.
        const float t = Vec3::Dot(r, v) / vv;
        constexpr float Horizon = 0.9f;
        if (t < 0.0f || t > Horizon) continue;
        const Vec3 miss = r - v * t;
        const auto* ball = object.GetComponent<SphereCollider>();
        const float reach = HeroRadius + (ball ? ball->Radius() : 0.2f) + 0.25f;
        if (miss.Length() >= reach) continue;
        Vec3 side = miss.Length() > 1e-3f ? Unit(miss) : Unit(Perpendicular(v));
        // A dead-centre shot gives no side to prefer, so the hero steps towards the room's centre
        // rather than the wall.
        if (miss.Length() <= 1e-3f && Vec3::Dot(side, -at) < 0) side = -side;
        away = away + side * (1.5f - t / Horizon);
    }
    // Replacing the whole map forgets the shots that are gone.
    _lastSeen = std::move(seen);
    return away;
}

}  // namespace hw::autoplay
