#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace hw {

namespace {
// Bullet needs a positive mass for a dynamic body.
constexpr float MinMass = 1e-4f;

// Swept moves across the floor run this much above the body, clear of the floor it stands on.
constexpr float SweepLift = 0.05f;

Vec3 Masked(const Vec3& v, const Vec3& axes) { return {v.x * axes.x, v.y * axes.y, v.z * axes.z}; }

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quat& q) { return Finite(Vec3(q.x, q.y, q.z)) && std::isfinite(q.w); }

// A NaN or infinity would poison the whole world, not just this body: refuse it.
bool Accept(const Rigidbody& body, const char* call, bool finite) {
    if (!finite)
        Log::Error(std::string("Rigidbody.") + call + " on '" + body.gameObject().Name() +
                   "' got a value that is not finite; ignored");
    return finite;
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (_world) _world->DropBody(*this);
}

void Rigidbody::OnEnable() { Runtime::Current().Service<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (_world) _world->RemoveBody(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    _kinematic = kinematic;
    if (_body) ApplySettings();
}

void Rigidbody::MovePosition(const Vec3& target) {
    if (Accept(*this, "MovePosition", Finite(target))) _moveTarget = target;
}

void Rigidbody::MoveRotation(const Quat& target) {
    if (Accept(*this, "MoveRotation", Finite(target))) _rotationTarget = target.Normalized();
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (_kinematic || !Accept(*this, "AddForce", Finite(force))) return;
    if (!_body) {  // not in the world yet: the body starts with it
        _velocity += mode == ForceMode::Impulse ? force / std::max(Mass, MinMass) : force;
        return;
    }
    ApplySettings();  // the mass and constraints the caller just set count
    if (mode == ForceMode::Impulse)
        _body->applyCentralImpulse(ToBullet(force));
    else
        _body->setLinearVelocity(_body->getLinearVelocity() + ToBullet(force) * _body->getLinearFactor());
}

void Rigidbody::AddTorque(const Vec3& torque) {
    if (!_body || _kinematic || !Accept(*this, "AddTorque", Finite(torque))) return;
    ApplySettings();
    _body->applyTorqueImpulse(ToBullet(torque));
}

Vec3 Rigidbody::Velocity() const { return _body ? FromBullet(_body->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(const Vec3& velocity) {
    if (!Accept(*this, "SetVelocity", Finite(velocity))) return;
    _velocity = velocity;
    if (_body) _body->setLinearVelocity(ToBullet(velocity));
}

Vec3 Rigidbody::AngularVelocity() const {
    return _body ? FromBullet(_body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    if (!Accept(*this, "SetAngularVelocity", Finite(velocity))) return;
    _angularVelocity = velocity;
    if (_body) _body->setAngularVelocity(ToBullet(velocity));
}

void Rigidbody::Build(PhysicsWorld& world) {
    _world = &world;
    _layer = gameObject().Layer();
    _syncedPosition = transform().Position();
    _syncedRotation = transform().Rotation();
    _shape = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(Mass, nullptr, _shape.get());
    _body = std::make_unique<btRigidBody>(info);
    _body->setUserPointer(this);
    _body->setUserIndex(PhysicsWorld::BodyTag);
    _body->setWorldTransform(ToBullet(_syncedPosition, _syncedRotation));
    _body->setInterpolationWorldTransform(_body->getWorldTransform());
    // Sleeping bodies miss teleports and moves; the scenes are small enough to keep all awake.
    _body->setActivationState(DISABLE_DEACTIVATION);
    _applied.reset();
    ApplySettings();
    _body->setLinearVelocity(ToBullet(_velocity));
    _body->setAngularVelocity(ToBullet(_angularVelocity));
}

void Rigidbody::Release() {
    if (_body && _applied) _world->RemoveFromBullet(*_body);
    _velocity = Velocity();
    _angularVelocity = AngularVelocity();
    _body.reset();
    _shape.reset();
    _applied.reset();
    _colliders.clear();
    _moveTarget.reset();
    _rotationTarget.reset();
    _frictionBeforeMove.reset();
}

void Rigidbody::Attach(Collider& collider) {
    _colliders.push_back(&collider);
    RebuildShape();
}

void Rigidbody::Detach(Collider& collider) {
    auto it = std::find(_colliders.begin(), _colliders.end(), &collider);
    if (it == _colliders.end()) return;
    _colliders.erase(it);
    if (_body) RebuildShape();
}

Collider* Rigidbody::ColliderAt(int childIndex) const {
    if (_colliders.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= int(_colliders.size())) return _colliders.front();
    return _colliders[size_t(childIndex)];
}

void Rigidbody::RebuildShape() {
    if (_applied) _world->RemoveFromBullet(*_body);
    _applied.reset();
    auto shape = std::make_unique<btCompoundShape>();
    // Children sit where they are now relative to the body's origin.
    btTransform inverse = _body->getWorldTransform().inverse();
    for (Collider* c : _colliders)
        shape->addChildShape(inverse * ToBullet(c->WorldCenter(), c->transform().Rotation()), c->_shape.get());
    _body->setCollisionShape(shape.get());
    _shape = std::move(shape);
    ApplySettings();
}

void Rigidbody::ApplySettings() {
    Applied now{Mass, UseGravity, _kinematic, Constraints};
    if (_applied == now) return;
    if (_applied) _world->RemoveFromBullet(*_body);

    int flags = _body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (_kinematic) {
        _body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        _body->setMassProps(0, btVector3(0, 0, 0));
    } else {
        _body->setCollisionFlags(flags);
        float mass = std::max(Mass, MinMass);
        btVector3 inertia(0, 0, 0);
        if (_shape->getNumChildShapes() > 0) _shape->calculateLocalInertia(mass, inertia);
        // A body with only triggers still needs to turn under a torque.
        if (inertia.isZero()) inertia = btVector3(1, 1, 1) * (0.1f * mass);
        _body->setMassProps(mass, inertia);
    }
    _body->updateInertiaTensor();

    bool gravity = UseGravity && !_kinematic;
    int bodyFlags = _body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    _body->setFlags(gravity ? bodyFlags : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    _body->setGravity(gravity ? _world->_world->getGravity() : btVector3(0, 0, 0));

    bool freezeRotation = HasConstraint(Constraints, RigidbodyConstraints::FreezeRotation);
    _body->setLinearFactor(ToBullet(Vec3::One() - FrozenAxes()));
    _body->setAngularFactor(freezeRotation ? 0 : 1);
    if (freezeRotation) _body->setAngularVelocity(btVector3(0, 0, 0));

    _world->AddToBullet(*_body, _layer);
    _applied = now;
}

void Rigidbody::PushTransform() {
    if (gameObject().Layer() != _layer) {
        _layer = gameObject().Layer();
        _applied.reset();
        _world->RemoveFromBullet(*_body);
    }
    ApplySettings();
    Vec3 position = transform().Position();
    Quat rotation = transform().Rotation();
    bool moved = position != _syncedPosition || rotation != _syncedRotation;
    if (moved && (!Finite(position) || !Finite(rotation))) {
        // Put the Transform back where the body is rather than lose the body.
        Log::Error("Transform of '" + gameObject().Name() + "' is not finite; its body stays where it was");
        WriteBack();
    } else if (moved) {
        // Moved by game code: a teleport, velocity kept.
        _syncedPosition = position;
        _syncedRotation = rotation;
        _body->setWorldTransform(ToBullet(position, rotation));
        _body->setInterpolationWorldTransform(_body->getWorldTransform());
    }
    FollowChildren();
}

void Rigidbody::FollowChildren() {
    // Child objects with colliders may move under the body (a turned "Body" child).
    constexpr float Tolerance = 1e-5f;
    btTransform inverse = ToBullet(_syncedPosition, _syncedRotation).inverse();
    bool moved = false;
    for (size_t i = 0; i < _colliders.size(); ++i) {
        Collider* c = _colliders[i];
        if (&c->gameObject() == &gameObject()) continue;  // fixed to the body; Center changes rebuild
        btTransform local = inverse * ToBullet(c->WorldCenter(), c->transform().Rotation());
        const btTransform& built = _shape->getChildTransform(int(i));
        if ((local.getOrigin() - built.getOrigin()).length() < Tolerance &&
            local.getRotation().angleShortestPath(built.getRotation()) < Tolerance)
            continue;
        _shape->updateChildTransform(int(i), local, false);
        moved = true;
    }
    if (moved) _shape->recalculateLocalAabb();
}

Vec3 Rigidbody::FrozenAxes() const {
    auto frozen = [this](RigidbodyConstraints axis) { return HasConstraint(Constraints, axis) ? 1.0f : 0.0f; };
    return {frozen(RigidbodyConstraints::FreezePositionX), frozen(RigidbodyConstraints::FreezePositionY),
            frozen(RigidbodyConstraints::FreezePositionZ)};
}

void Rigidbody::BeginMove(float dt) {
    btTransform pose = _body->getWorldTransform();
    if (_rotationTarget) pose.setRotation(ToBullet(*_rotationTarget));
    _moveVelocity = Vec3::Zero();
    const Vec3 frozen = FrozenAxes();
    if (_moveTarget && _kinematic) {
        pose.setOrigin(ToBullet(*_moveTarget));
    } else if (_moveTarget) {
        const Vec3 start = FromBullet(pose.getOrigin());
        const Vec3 move = *_moveTarget - start;
        // Frozen axes: swept, across the floor first (lifted clear of it), then in height.
        const Vec3 across = Vec3(move.x * frozen.x, 0, move.z * frozen.z);
        const Vec3 acrossAxes(frozen.x, 0, frozen.z);
        Vec3 swept = across == Vec3::Zero() ? Vec3::Zero()
                                             : _world->SweepBody(*this, pose, across, acrossAxes, SweepLift);
        if (frozen.y > 0 && move.y != 0) {
            btTransform raised = pose;
            raised.getOrigin() += ToBullet(swept);
            swept += _world->SweepBody(*this, raised, Vec3(0, move.y, 0), frozen, 0);
        }
        pose.getOrigin() += ToBullet(swept);
        // Free axes: driven with velocity for this step.
        _moveVelocity = Vec3(move.x * (1 - frozen.x), move.y * (1 - frozen.y), move.z * (1 - frozen.z)) / dt;
        if (_moveVelocity != Vec3::Zero()) {
            _velocityBeforeMove = Velocity();
            _body->setLinearVelocity(ToBullet(_velocityBeforeMove + _moveVelocity));
            // The move is exact along the floor: friction would eat part of it.
            _frictionBeforeMove = float(_body->getFriction());
            _body->setFriction(0);
        }
    }
    _body->setWorldTransform(pose);
    // The sweeps of the bodies after this one find it where it went.
    if (_applied) _world->_world->updateSingleAabb(_body.get());
    _heldPosition = FromBullet(pose.getOrigin());
    _moveTarget.reset();
    _rotationTarget.reset();
}

void Rigidbody::EndMove() {
    if (_moveVelocity != Vec3::Zero()) {
        // Give back the body's own velocity: take the move out again, but never so far that
        // a wall which stopped the move would now push the body back.
        Vec3 after = Velocity() - _moveVelocity;
        Vec3 along = _moveVelocity.Normalized();
        float floor = std::min(Vec3::Dot(_velocityBeforeMove, along), 0.0f);
        float speed = Vec3::Dot(after, along);
        if (speed < floor) after += along * (floor - speed);
        _body->setLinearVelocity(ToBullet(after));
        _moveVelocity = Vec3::Zero();
    }
    if (_frictionBeforeMove) {
        _body->setFriction(*_frictionBeforeMove);
        _frictionBeforeMove.reset();
    }
    const Vec3 frozen = FrozenAxes();
    if (!_kinematic && frozen != Vec3::Zero()) {
        // Nothing but the move moves a frozen axis, and nothing carries over to the next step.
        btTransform pose = _body->getWorldTransform();
        const Vec3 free = Vec3::One() - frozen;
        const Vec3 at = FromBullet(pose.getOrigin());
        pose.setOrigin(ToBullet(Masked(at, free) + Masked(_heldPosition, frozen)));
        _body->setWorldTransform(pose);
        _body->setLinearVelocity(ToBullet(Masked(Velocity(), free)));
    }
}

void Rigidbody::WriteBack() {
    const btTransform& pose = _body->getWorldTransform();
    transform().SetPosition(FromBullet(pose.getOrigin()));
    transform().SetRotation(FromBullet(pose.getRotation()));
    // Compare against what the Transform reads back, so rounding is not taken for a teleport.
    _syncedPosition = transform().Position();
    _syncedRotation = transform().Rotation();
}

}  // namespace hw
