/*
 * Turns an attack request into a timed strike. Attack stores the target, and perhaps a vector, in
 * members; the routine then restarts both timers, waits out the delay, lets CreateBullet build and
 * place one projectile and hands it to Aim. Aim reads the stored values only after that wait, so a
 * shot goes to where the target stands then, and overlapping routines share whatever was stored
 * last. The attack type decides whether the projectile gets a direction, an object to follow, a
 * floor point or a physical impulse.
 */
#include "game/combat/AttackAbility.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/BulletController.h"

namespace hw {

void AttackAbility::Setup() {
    _animator.Reset(gameObject().GetComponentInChildren<Animator>());
    // A duration that is already full makes IsAttacking() false until the first attack resets it.
    _currentDuration = _duration;
    if (_maximumPrefireDelay == 0.0f) {
        _currentCooldown = 0.0f;
        return;
    }
    // With a cooldown of 1 and a prefire bound of 2, low is max(0.5, 1) = 1 and high is min(2,
    // 1.5) = 1.5. With a cooldown of 0.4, high drops to 0.6 and lies below low.
    const float low = std::max(0.5f * _cooldown, 1.0f);
    const float high = std::min(_maximumPrefireDelay, 1.5f * _cooldown);
    // A short cooldown or a small prefire bound crosses the two bounds; the wait is still drawn
    // between them, so fast shooters do not all open fire together, but never beyond the
    // prefire bound, which is the promise to the room.
    _currentCooldown = std::min(Random::Range(low, high), _maximumPrefireDelay);
}

void AttackAbility::Update() {
    if (_currentCooldown > 0.0f) _currentCooldown -= Time::DeltaTime();
}

void AttackAbility::FixedUpdate() {
    if (_currentDuration < _duration) _currentDuration += Time::FixedDeltaTime();
}

void AttackAbility::Attack(GameObject* target) {
    _currentTarget.Reset(target);
    StartCoroutine(AttackRoutine());
}

void AttackAbility::Attack(GameObject* target, const Vec3& vector) {
    _currentTarget.Reset(target);
    // Aim uses this vector for SpecialVector and BombThrow; the overload without a vector leaves
    // the previous one in place.
    _specialAttackVector = vector;
    StartCoroutine(AttackRoutine());
}

Routine AttackAbility::AttackRoutine() {
    // Both timers restart before the wait, so a caller that asks IsReady() is already held off
    // while the strike is still pending.
    _currentCooldown = _cooldown;
    _currentDuration = 0.0f;
    if (_animator) _animator->Play(_animationName, 0, 0.0f);
    co_await WaitSeconds(_delay);
    if (_bulletTemplate.empty()) co_return;
    if (BulletController* bullet = CreateBullet()) Aim(*bullet);
}

BulletController* AttackAbility::CreateBullet() {
    if (_bulletTemplate.empty()) return nullptr;
    GameObject* object = Instantiate(_bulletTemplate);
    if (!object) return nullptr;
    auto* bullet = object->GetComponent<BulletController>();
    if (!bullet) {
        Log::Error("Template '" + _bulletTemplate + "' of the attack of '" + gameObject().Name() +
                   "' has no BulletController");
        Destroy(object);
        return nullptr;
    }
    const Vec3 from = _attackFromPoint ? _attackFromPoint->transform().Position()
                                       : transform().Position() + Vec3::Up() * FireHeight;
    object->transform().SetPosition(from);
    bullet->FriendlyTag = gameObject().Tag();
    // MaxDistance starts at 0, which the projectile's Update takes as a spent budget, so without
    // the range it would vanish in its first frame.
    bullet->MaxDistance = _range;
    return bullet;
}

Vec3 AttackAbility::TargetPositionOrOwn() const {
    // An aim at a target that is gone falls back to the attacker's own place.
    return _currentTarget ? _currentTarget->transform().Position() : transform().Position();
}

namespace {

Vec3 RandomFloorPoint() {
    const float x = Random::Range(-AttackAbility::RoomHalfWidth, AttackAbility::RoomHalfWidth);
    const float z = Random::Range(-AttackAbility::RoomHalfDepth, AttackAbility::RoomHalfDepth);
    return {x, 0.0f, z};
}

// An axis perpendicular to `d`: the vertical one for a level direction.
Vec3 FanAxis(const Vec3& d) {
    // For a level direction such as (0, 0, 1), up x d is (1, 0, 0) and d x that is (0, 1, 0), the
    // vertical axis. A direction straight up or down makes the first product zero, so a fixed axis
    // stands in.
    Vec3 level{d.x, 0.0f, d.z};
    if (level.SqrLength() < 1e-8f) return Vec3::Right();
    return Vec3::Cross(d, Vec3::Cross(Vec3::Up(), d)).Normalized();
}

}  // namespace

void AttackAbility::Aim(BulletController& bullet) {
    const Vec3 p = transform().Position();
    switch (_attackType) {
        case AttackType::ForwardVector:
            bullet.SetVector(transform().Forward());
            break;
        case AttackType::VectorToTargetHorizontal: {
            const Vec3 d = (TargetPositionOrOwn() - p).Normalized();
            // SetVector normalises again, so dropping the height does not slow the shot.
            bullet.SetVector({d.x, 0.0f, d.z});
            break;
        }
        case AttackType::AutoFollowToTarget:
            bullet.SetTargetToFollow(_currentTarget.Get());
            break;
        case AttackType::RandomPosition:
            bullet.SetTargetPosition(RandomFloorPoint());
            break;
        case AttackType::TargetPosition:
            bullet.SetTargetPosition(TargetPositionOrOwn());
            break;
        case AttackType::FakeRandomPosition: {
            if (Random::Value() < 0.5f) {
                bullet.SetTargetPosition(RandomFloorPoint());
                break;
            }
            const Vec3 t = TargetPositionOrOwn();
            // The square is cut off at the room's edge: a target at x = 4 gives a range from 2 to
            // min(6, 5) = 5.
            const float x = Random::Range(std::max(t.x - FakeRandomSpread, -RoomHalfWidth),
                                          std::min(t.x + FakeRandomSpread, RoomHalfWidth));
            const float z = Random::Range(std::max(t.z - FakeRandomSpread, -RoomHalfDepth),
                                          std::min(t.z + FakeRandomSpread, RoomHalfDepth));
            bullet.SetTargetPosition({x, 0.0f, z});
            break;
        }
        case AttackType::VectorToTarget:
            bullet.SetVector((TargetPositionOrOwn() - p).Normalized());
            break;
        case AttackType::SpecialVector:
            bullet.SetVector(_specialAttackVector);
            break;
        case AttackType::TripleVectorToTarget: {
            const Vec3 d = (TargetPositionOrOwn() - p).Normalized();
            bullet.SetVector(d);
            // The first projectile keeps the middle direction and the side shots turn away from it
            // around this axis. The fan angles are radians while AngleAxis takes degrees, so 0.6
            // becomes about 34.4.
            const Vec3 axis = FanAxis(d);
            for (float angle : FanAngles)
                if (BulletController* side = CreateBullet())
                    side->SetVector((Quat::AngleAxis(angle * Rad2Deg, axis) * d).Normalized());
            break;
        }
        case AttackType::BombThrow: {
            const Vec3 n = _specialAttackVector.Normalized();
            if (auto* rb = bullet.GetComponent<Rigidbody>()) {
                // The upward part is the same for any vector: (1, 0, 0) gives an impulse of (4, 4,
                // 0), a throw at 45 degrees. The vector's own height only shortens the level part
                // through the normalising.
                rb->AddForce({ThrowImpulse * n.x, ThrowImpulse, ThrowImpulse * n.z}, ForceMode::Impulse);
                const float r1 = Random::Range(-1.0f, 1.0f);
                const float r2 = Random::Range(-1.0f, 1.0f);
                const float r3 = Random::Range(-1.0f, 1.0f);
                rb->AddTorque({r1, r2, r3});
            }
            break;
        }
    }
}

}  // namespace hw
