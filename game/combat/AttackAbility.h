#pragma once
// One attack of the hero or an enemy: a timer machine (cooldown, delay before the strike,
// duration during which the attacker counts as attacking) that plays an animation and then
// creates and aims projectiles.
//
// Timing:
// - Start runs Setup: the first Animator in the attacker's children is taken and the first
//   attack waits a random prefire delay, so a room's enemies do not all fire at once.
// - Update counts the cooldown down by frame time; FixedUpdate counts the duration up by the
//   fixed step.
// - Attack starts the attack routine at once (cooldown and duration restart, the animation
//   plays); the projectile comes `delay` seconds later, unless the attacker is gone by then.
//   Attack does not check IsReady(): callers ask first. Several routines may overlap.
//
// Subclasses (bursts, leaps, flights, lasers) override the virtual operations and may run
// AttackRoutine() themselves.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/combat/AttackType.h"

namespace hw {

class Animator;
class BulletController;

class AttackAbility : public Component {
public:
    // Floor rectangle of a room, centred on the origin: where random aims land.
    static constexpr float RoomHalfWidth = 5.0f;
    static constexpr float RoomHalfDepth = 3.0f;
    // Half-width of the square around the target that fake random aims pick from.
    static constexpr float FakeRandomSpread = 2.0f;
    // Angles of the four side shots of the fan, in radians, in the order they are created.
    static constexpr float FanAngles[4] = {-0.6f, -1.2f, 0.6f, 1.2f};
    // Strength of a bomb throw, forwards and upwards.
    static constexpr float ThrowImpulse = 4.0f;
    // Projectiles appear this high above an attacker without its own firing point.
    static constexpr float FireHeight = 0.5f;
    static constexpr float ReadyTolerance = 1e-4f;

    // Tuning of the attacker's template.
    void SetCooldown(float seconds) { _cooldown = seconds; }
    void SetDelay(float seconds) { _delay = seconds; }
    void SetDuration(float seconds) { _duration = seconds; }
    void SetRange(float range) { _range = range; }
    void SetCanMoveWhileAttacking(bool canMove) { _canMoveWhileAttacking = canMove; }
    void SetAttackType(AttackType type) { _attackType = type; }
    void SetAttackFromPoint(GameObject* point) { _attackFromPoint.Reset(point); }
    void SetAnimationName(std::string name) { _animationName = std::move(name); }
    void SetAnimationSpeed(float speed) { _animationSpeed = speed; }
    void SetMaximumPrefireDelay(float seconds) { _maximumPrefireDelay = seconds; }
    // The projectile template; empty means the attack only plays its animation.
    void SetBulletTemplate(std::string templateName) { _bulletTemplate = std::move(templateName); }

    virtual void Setup();
    virtual void Attack(GameObject* target);
    virtual void Attack(GameObject* target, const Vec3& vector);
    // A cooldown counted down in frame steps lands within float rounding of zero; that
    // remainder must not cost a whole frame.
    bool IsReady() const { return _currentCooldown <= ReadyTolerance; }
    virtual bool IsAttacking() const { return _currentDuration < _duration; }
    virtual bool CanMove() const { return _canMoveWhileAttacking || !IsAttacking(); }
    virtual bool MoreAttacksLeft() const { return false; }

    float GetRange() const { return _range; }
    float GetDefaultCooldown() const { return _cooldown; }
    float GetDefaultDuration() const { return _duration; }
    float GetAnimationSpeed() const { return _animationSpeed; }
    float GetCurrentCooldown() const { return _currentCooldown; }
    void SetCurrentCooldown(float value) { _currentCooldown = value; }
    const std::string& GetBulletTemplate() const { return _bulletTemplate; }

    // Creates one projectile at the firing point, friendly to the attacker's tag, with the
    // range as its distance budget. None when the template is unset or builds no projectile.
    BulletController* CreateBullet();

protected:
    void Start() override { Setup(); }
    void Update() override;
    void FixedUpdate() override;

    // Restarts the timers and the animation, waits the delay, then creates and aims.
    Routine AttackRoutine();
    // Points a freshly created projectile by the aiming mode (the fan creates four more).
    void Aim(BulletController& bullet);
    Vec3 TargetPositionOrOwn() const;

    float _cooldown = 1.0f;
    float _delay = 0.0f;
    float _duration = 0.0f;
    float _range = 1.0f;
    bool _canMoveWhileAttacking = true;
    std::string _bulletTemplate;
    AttackType _attackType = AttackType::ForwardVector;
    Ref<GameObject> _attackFromPoint;
    std::string _animationName = "Attack";
    float _animationSpeed = 1.0f;
    float _maximumPrefireDelay = 2.0f;
    float _currentCooldown = 0.0f;
    float _currentDuration = 0.0f;
    Ref<Animator> _animator;
    Ref<GameObject> _currentTarget;
    Vec3 _specialAttackVector;
};

}  // namespace hw
