#pragma once
// The physics of the running scene, over Bullet. Get it with
// Runtime::Current().Service<PhysicsWorld>(); Rigidbody and the colliders register themselves.
//
// One fixed step (FixedStep, run by the runtime after every FixedUpdate):
//   1. transforms moved by game code since the last step are pushed into the bodies
//      (a teleport), and changed body settings (mass, gravity, constraints) are applied;
//   2. pending MovePosition / MoveRotation calls drive their bodies for this step, in
//      registration order (a swept move sees the bodies swept before it where they went);
//   3. one Bullet step of dt;
//   4. the poses of rigid bodies are written back to their Transforms;
//   5. trigger overlaps are confirmed by contact tests, and every pair new since the last
//      step is told to both objects (GameObject::SendTriggerEnter with the other collider).
//      A pair whose side was disabled or destroyed by an earlier event is skipped.
//
// Queries (Raycast, RaycastAll, OverlapSphere, OverlapBox) see the poses and layers of the
// last step (a collider that just joined is seen at once, where it joined).
// Layer masks are bit sets of GameObject::Layer(); AllLayers hits everything. Results come
// in a fixed order (distance, then registration order), so runs repeat exactly.
// Collider pointers handed out are valid until the end of the frame; keep a Ref beyond it.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RaycastHit.h"

namespace hw {

class Collider;
class Rigidbody;

class PhysicsWorld : public RuntimeService {
public:
    static constexpr int LayerCount = 32;
    static constexpr uint32_t AllLayers = 0xffffffffu;
    // Objects on this layer are skipped by ray casts that use DefaultRaycastLayers.
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr uint32_t DefaultRaycastLayers = AllLayers & ~(1u << IgnoreRaycastLayer);
    // Rays longer than this are cut to it: Bullet loses precision on huge segments.
    static constexpr float MaxRayDistance = 10000.0f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Loading a scene needs no hook of its own: colliders and bodies leave the world in
    // OnDisable and in their destructors, and their overlaps with them.
    void FixedStep(float dt) override;

    Vec3 Gravity() const;
    void SetGravity(const Vec3& gravity);

    // Collision matrix; every layer collides with every other by default. Triggers follow it too.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // The layers that objects on `layer` collide with.
    uint32_t CollisionMask(int layer) const;

    // The nearest hit along the ray within maxDistance; `direction` need not be unit length.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                 bool ignoreTriggers, RaycastHit& out);
    // Every collider the ray crosses, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       uint32_t layerMask, bool ignoreTriggers);
    // Colliders touching the sphere or the (rotated) box, in registration order.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, bool ignoreTriggers);
    std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                      uint32_t layerMask, bool ignoreTriggers);

    // Bullet objects currently in the world (for diagnostics and tests).
    int ObjectCount() const;

private:
    friend class Collider;
    friend class Rigidbody;

    // btCollisionObject user index of a rigid body (its user pointer is the Rigidbody);
    // other objects carry their Collider as user pointer.
    static constexpr int BodyTag = 2;

    struct TriggerEvent {
        Ref<Collider> first;
        Ref<Collider> second;
    };
    // A trigger and what it touches this step, by ids (lower first) and the colliders themselves.
    struct TouchingPair {
        std::pair<uint64_t, uint64_t> ids;
        Collider* lower;
        Collider* higher;
    };

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    // Disabled: its colliders turn static (or join a body further up).
    void RemoveBody(Rigidbody& body);
    // Torn down without callbacks: its colliders are going too, so they just leave.
    void DropBody(Rigidbody& body);
    // Adds a Bullet object with the group and mask of `layer`.
    void AddToBullet(btCollisionObject& object, int layer);
    void RemoveFromBullet(btCollisionObject& object);
    // Colliders whose nearest registered Rigidbody may have changed re-bind.
    void RebindSubtree(Rigidbody& body);
    uint64_t NextId() { return ++_lastId; }

    // How far `body`, posed at `from`, gets along `motion` before a solid of its layers is in
    // the way. It slides along what it meets, keeping to the axes that are 1 in `axes`, and
    // stops a hair short of it. Its shapes are swept `lift` higher than they stand, so the
    // floor it rests on (and the seams between floor pieces) never count.
    Vec3 SweepBody(const Rigidbody& body, const btTransform& from, const Vec3& motion, const Vec3& axes, float lift);

    void PushTransforms();
    void WriteBack();
    // Fills _touching, sorted by ids, without repeats.
    void FindTriggerPairs();
    void DispatchTriggers(const std::vector<TriggerEvent>& events);
    std::vector<Collider*> Overlap(btCollisionObject& probe, uint32_t layerMask, bool ignoreTriggers);
    // The collider behind a hit Bullet object; `childIndex` picks a body's compound child.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btOverlapFilterCallback> _pairFilter;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;

    std::array<uint32_t, LayerCount> _masks;
    // Registration order is the iteration order: it keeps runs reproducible.
    std::vector<Collider*> _colliders;
    std::vector<Rigidbody*> _bodies;
    std::vector<std::pair<uint64_t, uint64_t>> _overlaps;  // collider ids, lower first, sorted
    // Working lists of a step, kept so that a step allocates nothing once they have grown.
    std::vector<Collider*> _found;
    std::vector<TouchingPair> _touching;
    std::vector<TriggerEvent> _events;
    uint64_t _lastId = 0;
};

}  // namespace hw
