#pragma once
// Every damaging object an attack creates: sword strikes, shots, homing shots, shells, bombs.
//
// Expects of its object: a trigger collider (the contact area), on the object or a child.
// The creating ability places and aims it before its Start; Setup then adds the carried and
// muzzle effects.
//
// Each frame it counts `Speed` x frame time against its distance budget (and vanishes without
// effect once the budget is spent), then homes on its target or moves. A contact with a solid
// collider whose tag is not the owner's hurts the touched object and explodes the projectile
// at the touched collider's nearest point; each collider is handled at most once per physics
// step. Trigger areas and friendly objects are flown through.
//
// Subclasses override the virtual operations: shells fly an arc to a floor point, timed
// projectiles stick where they land and explode on their timer, the hero's bomb opens bomb
// doors.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hw {

class Collider;

class BulletController : public Component {
public:
    // Lifetimes of the effects left in the world.
    static constexpr float MuzzleLifetime = 1.5f;
    static constexpr float ImpactLifetime = 3.0f;
    // A homing projectile aims this high above its target's origin.
    static constexpr float TargetAimHeight = 0.5f;
    // Distance counted frame by frame gathers float rounding; the budget is spent within it.
    static constexpr float DistanceTolerance = 1e-4f;

    float Speed = 0.0f;
    int Damage = 1;
    float MaxDistance = 0.0f;
    std::string FriendlyTag;
    // Seconds the game holds still when this projectile hurts something living (strikes that
    // land); 0 for none.
    float HitStop = 0.0f;

    // Tuning of the projectile's template. Empty template names mean no effect.
    void SetImpactParticle(std::string templateName) { _impactParticle = std::move(templateName); }
    void SetProjectileParticle(std::string templateName) { _projectileParticle = std::move(templateName); }
    const std::string& ProjectileParticleTemplate() const { return _projectileParticle; }
    void SetMuzzleParticle(std::string templateName) { _muzzleParticle = std::move(templateName); }
    void SetImpactNormal(const Vec3& normal) { _impactNormal = normal; }
    void SetExplosionRange(float range) { _explosionRange = range; }
    void SetEffectsScale(const Vec3& scale) { _effectsScale = scale; }

    // Straight flight along `vector` (normalised; zero stays zero), turned to face it.
    void SetVector(const Vec3& vector);
    void SetTargetToFollow(GameObject* target) { _target.Reset(target); }

    virtual void Setup();
    virtual void Move(float moveDistance);
    // Only shells fly to a point; on a plain projectile this is a configuration error.
    virtual void SetTargetPosition(const Vec3& position);
    virtual void CollideWithObject(GameObject& collidedObject);
    virtual void ExplodeByCollide(const Vec3& position);
    virtual void Explode(const Vec3& position);

    Vec3 MoveVector() const { return _moveVector; }
    GameObject* Target() const { return _target.Get(); }
    // The carried effect once Setup has created it.
    GameObject* ProjectileParticle() const { return _projectileParticleInstance.Get(); }

protected:
    void Start() override { Setup(); }
    void Update() override;
    void FixedUpdate() override { _objectsCollidedThisPhysicsFrame.clear(); }
    void OnTriggerEnter(Collider& other) override;

    // Hurts every health holder within the explosion range of `position` that is not friendly.
    void DamageArea(const Vec3& position) const;
    // Creates the impact effect at `position`, turned to the impact normal, for 3 s.
    GameObject* SpawnImpact(const Vec3& position) const;
    // Destroys the projectile at the end of the frame; it flies no further meanwhile, so a
    // homing shot that exploded on contact does not arrive a second time.
    void Remove();

    std::string _impactParticle;
    std::string _projectileParticle;
    std::string _muzzleParticle;
    Vec3 _impactNormal;
    float _explosionRange = 0.0f;
    Vec3 _effectsScale{0.5f, 0.5f, 0.5f};

private:
    void HomeOnTarget(float moveDistance);

    Ref<GameObject> _target;
    Vec3 _moveVector;
    float _distance = 0.0f;
    Ref<GameObject> _projectileParticleInstance;
    bool _removed = false;
    std::vector<Ref<Collider>> _objectsCollidedThisPhysicsFrame;
};

}  // namespace hw
