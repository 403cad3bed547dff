#pragma once
// Wanders in straight lines along the room's axes: a random axis direction at start, a new
// one 2 s later and then every R seconds (R drawn once, 7 to 15 s), and a new one whenever an
// obstacle is within 0.75 units ahead (that step it does not move). The child "Body" turns to
// the direction.
//
// Expects: a Rigidbody on its object (the walk is a kinematic move).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hw {

class Rigidbody;

class LineMovingController : public Component {
public:
    static constexpr float FirstChange = 2.0f;
    static constexpr float MinChangePeriod = 7.0f;
    static constexpr float MaxChangePeriod = 15.0f;
    static constexpr float LookAhead = 0.75f;
    static constexpr float LookHeight = 0.2f;

    void SetSpeed(float speed) { _speed = speed; }
    void ChangeDirection();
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
