/*
 * Carries a projectile from its start to its removal. Update spends the distance budget, then
 * homes on the target or moves straight. A hit comes from OnTriggerEnter or, for a homing shot,
 * from reaching its aim point; both paths hurt the object first and then pass through
 * ExplodeByCollide, which here leads to Explode and Remove. The removed flag stops Update from
 * then on.
 */
#include "game/combat/BulletController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/combat/DamageableObject.h"
#include "game/presentation/HitPause.h"

namespace hw {

void BulletController::Setup() {
    _objectsCollidedThisPhysicsFrame.clear();
    Transform& tr = transform();
    if (!_projectileParticle.empty()) {
        GameObject* effect = Instantiate(_projectileParticle, tr.Position(), tr.Rotation());
        if (effect) {
            effect->transform().SetParent(&tr, true);
            effect->transform().SetLocalScale(_effectsScale);
        }
        _projectileParticleInstance.Reset(effect);
    }
    if (!_muzzleParticle.empty()) {
        if (GameObject* muzzle = Instantiate(_muzzleParticle)) {
            muzzle->transform().SetPosition(tr.Position());
            muzzle->transform().SetEulerAngles(muzzle->transform().EulerAngles() + tr.EulerAngles());
            Destroy(muzzle, MuzzleLifetime);
        }
    }
}

void BulletController::SetVector(const Vec3& vector) {
    _moveVector = vector.Normalized();
    // A zero vector has no direction to face, so the rotation stays as it was.
    if (_moveVector != Vec3::Zero()) transform().SetRotation(Quat::LookRotation(_moveVector));
}

void BulletController::Remove() {
    _removed = true;
    Destroy(&gameObject());
}

void BulletController::Update() {
    if (_removed) return;
    const float moveDistance = Speed * Time::DeltaTime();
    _distance += moveDistance;
    // Checked before the move, so the last step is not flown: at speed 10 and 0.02 s a frame, a
    // budget of 1 is spent in the fifth frame, after 0.8 of actual flight.
    if (_distance + DistanceTolerance >= MaxDistance) {
        Remove();
        return;
    }
    if (_target)
        HomeOnTarget(moveDistance);
    else
        Move(moveDistance);
}

void BulletController::HomeOnTarget(float moveDistance) {
    GameObject& target = *_target;
    const Vec3 position = transform().Position();
    const Vec3 aim = target.transform().Position() + Vec3::Up() * TargetAimHeight;
    // A step that would reach or pass the aim point counts as the hit, so a homing shot arrives
    // even if no trigger contact is reported.
    if (moveDistance < Vec3::Distance(position, aim)) {
        transform().SetPosition(Vec3::MoveTowards(position, aim, moveDistance));
        return;
    }
    CollideWithObject(target);
    // The explosion sits halfway between the projectile and the target's origin.
    ExplodeByCollide(Vec3::Lerp(position, target.transform().Position(), 0.5f));
}

void BulletController::Move(float moveDistance) { transform().Translate(_moveVector * moveDistance); }

void BulletController::SetTargetPosition(const Vec3&) {
    Log::Error("Can't use SetPosition on BulletController, use it in child classes");
}

void BulletController::OnTriggerEnter(Collider& other) {
    if (other.IsTrigger()) return;
    const bool handled = std::any_of(_objectsCollidedThisPhysicsFrame.begin(), _objectsCollidedThisPhysicsFrame.end(),
                                     [&](const Ref<Collider>& seen) { return seen == &other; });
    if (handled) return;
    if (other.gameObject().CompareTag(FriendlyTag)) return;
    _objectsCollidedThisPhysicsFrame.emplace_back(&other);
    CollideWithObject(other.gameObject());
    ExplodeByCollide(other.ClosestPoint(transform().Position()));
}

void BulletController::CollideWithObject(GameObject& collidedObject) {
    if (Damage == 0) return;
    auto* health = collidedObject.GetComponent<DamageableObject>();
    if (!health) return;
    // Read before the damage is dealt, so a killing blow still pauses the game while a hit on
    // something already dead does not.
    const bool alive = health->GetHealth() > 0.0f;
    health->SetDamage(Damage);
    if (alive) HitPause::Trigger(HitStop);
}

void BulletController::ExplodeByCollide(const Vec3& position) { Explode(position); }

void BulletController::Explode(const Vec3& position) {
    DamageArea(position);
    if (GameObject* impact = SpawnImpact(position)) impact->transform().SetLocalScale(_effectsScale);
    Remove();
}

void BulletController::DamageArea(const Vec3& position) const {
    if (_explosionRange <= 0.0f) return;
    for (DamageableObject* health : ActiveScene().FindObjectsOfType<DamageableObject>()) {
        if (health->gameObject().CompareTag(FriendlyTag)) continue;
        if (Vec3::Distance(health->transform().Position(), position) <= _explosionRange) health->SetDamage(Damage);
    }
}

GameObject* BulletController::SpawnImpact(const Vec3& position) const {
    if (_impactParticle.empty()) return nullptr;
    // Tips the effect's up axis onto the impact normal; a normal of (0, 0, 1) lays it along z.
    GameObject* impact = Instantiate(_impactParticle, position, Quat::FromToRotation(Vec3::Up(), _impactNormal));
    if (impact) Destroy(impact, ImpactLifetime);
    return impact;
}

}  // namespace hw
