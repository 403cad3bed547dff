#pragma once
// A fish of the aquarium. It swims straight at _speed; when a ray a little above it finds
// something within LookAhead in its way, it turns (ChangeDirection towards what it met) and
// does not move in that physics step. A turn heads from the given direction towards the
// root's right or left axis (even odds), by at most a random limit of 0 to 35 radians, so
// fish mostly swim along that axis. Only the child "Body" turns; the root keeps its rotation.
//
// Expects of its object: a Rigidbody (kinematic: it is moved, never pushed) on a layer that
// ray casts skip, so fish neither see themselves nor each other; the child "Body" with the
// model. Without a body the fish moves its transform.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hw {

class Rigidbody;

class FishMovingController : public Component {
public:
    static constexpr float LookAhead = 0.5f;
    static constexpr float LookHeight = 0.1f;
    static constexpr float MaxTurn = 35.0f;  // radians

    // Tuning of the object.
    void SetSpeed(float speed) { _speed = speed; }

    void ChangeDirection(const Vec3& direction);
    void RotateToCurrentDirection();

    // `from` turned about the up axis towards `to` by at most `maxRadians`; both horizontal
    // unit vectors. Opposite vectors turn the positive way.
    static Vec3 RotateTowards(const Vec3& from, const Vec3& to, float maxRadians);

    Vec3 CurrentDirection() const { return _currentDirection; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    float _speed = 1.5f;
    Vec3 _currentDirection = Vec3::Forward();
    Transform* _tr = nullptr;
    Ref<Rigidbody> _rb;
};

}  // namespace hw
