#pragma once
// A body that the physics moves: dynamic (gravity, mass, impulses, contacts) or kinematic
// (moved only by its Transform and MovePosition). The solid colliders on its object and its
// children make up its shape; its triggers move with it.
//
// Fields (Mass, UseGravity, Constraints) may be set at any time; they apply at the next step.
// MovePosition / MoveRotation are "kinematic moves" for the coming step; a kinematic body is
// placed at the target. A dynamic body goes there differently per axis:
//   - along a frozen position axis the move is swept: the body goes exactly as far as no solid
//     of its layers is in the way, slides along what it meets, and pushes nothing;
//   - along a free axis it is driven with velocity for one step, so walls stop it, and its own
//     velocity is given back afterwards.
// Colliders on child objects follow their objects when those move under the body.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCompoundShape;

namespace hw {

class Collider;
class PhysicsWorld;

// A frozen position axis belongs to the body's kinematic moves alone: contacts, gravity and
// forces never move the body along it, and it keeps no velocity along it between steps. So a
// body frozen across the floor is never shoved or carried away, and one frozen in height
// neither floats up nor falls (the hero over a hole while jumping).
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionY = 1u << 0,
    FreezeRotation = 1u << 1,  // no turning on any axis
    FreezePositionX = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezePositionXZ = FreezePositionX | FreezePositionZ,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) & uint32_t(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) { return RigidbodyConstraints(~uint32_t(a)); }
// True when every constraint of `c` is in `set`.
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
    return (uint32_t(set) & uint32_t(c)) == uint32_t(c) && uint32_t(c) != 0;
}

enum class ForceMode {
    Impulse,         // momentum change: divided by the mass
    VelocityChange,  // added to the velocity as it stands
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass = 1.0f;
    bool UseGravity = true;
    RigidbodyConstraints Constraints = RigidbodyConstraints::None;

    bool IsKinematic() const { return _kinematic; }
    void SetKinematic(bool kinematic);

    void MovePosition(const Vec3& target);
    void MoveRotation(const Quat& target);
    void AddForce(const Vec3& force, ForceMode mode);
    // An angular impulse, world space.
    void AddTorque(const Vec3& torque);

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);

    bool Registered() const { return _world != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    struct Applied {
        float mass;
        bool useGravity;
        bool kinematic;
        RigidbodyConstraints constraints;
        bool operator==(const Applied&) const = default;
    };

    void Build(PhysicsWorld& world);
    void Release();
    // 1 on each frozen position axis, 0 on each free one.
    Vec3 FrozenAxes() const;
    void Attach(Collider& collider);
    void Detach(Collider& collider);
    // Rebuilds the compound shape from the attached colliders, in attachment order.
    void RebuildShape();
    void ApplySettings();
    // Step phases, called by the world.
    void PushTransform();
    void FollowChildren();
    void BeginMove(float dt);
    void EndMove();
    void WriteBack();
    Collider* ColliderAt(int childIndex) const;

    bool _kinematic = false;
    PhysicsWorld* _world = nullptr;
    std::unique_ptr<btCompoundShape> _shape;
    std::unique_ptr<btRigidBody> _body;
    SmallBlocks::Vector<Collider*> _colliders;  // solid ones, compound child order
    std::optional<Applied> _applied;
    int _layer = 0;
    Vec3 _syncedPosition;
    Quat _syncedRotation;
    // Where the step leaves the body along its frozen axes.
    Vec3 _heldPosition;
    // Velocities set before the body exists.
    Vec3 _velocity;
    Vec3 _angularVelocity;

    std::optional<Vec3> _moveTarget;
    std::optional<Quat> _rotationTarget;
    Vec3 _moveVelocity;
    Vec3 _velocityBeforeMove;
    std::optional<float> _frictionBeforeMove;
};

}  // namespace hw
