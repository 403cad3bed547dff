#pragma once
// A body that the physics moves: dynamic (gravity, mass, impulses, contacts) or kinematic
// (moved only by its Transform and MovePosition). The solid colliders on its object and its
// children make up its shape; its triggers move with it.
//
// Fields (Mass, UseGravity, Constraints) may be set at any time; they apply at the next step.
// MovePosition / MoveRotation are "kinematic moves" for the coming step: a dynamic body is
// driven to the target with velocity for one step, so walls stop it, and its own velocity is
// given back afterwards; a kinematic body is placed at the target.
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

enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionY = 1u << 0,  // vertical position held (the hero while jumping)
    FreezeRotation = 1u << 1,   // no turning on any axis
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(uint32_t(a) | uint32_t(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints c) {
    return (uint32_t(set) & uint32_t(c)) != 0;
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
    std::vector<Collider*> _colliders;  // solid ones, compound child order
    std::optional<Applied> _applied;
    int _layer = 0;
    Vec3 _syncedPosition;
    Quat _syncedRotation;
    float _frozenY = 0;
    // Velocities set before the body exists.
    Vec3 _velocity;
    Vec3 _angularVelocity;

    std::optional<Vec3> _moveTarget;
    std::optional<Quat> _rotationTarget;
    Vec3 _moveVelocity;
    Vec3 _velocityBeforeMove;
    float _frictionBeforeMove = 0;
};

}  // namespace hw
