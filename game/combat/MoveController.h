#pragma once
// Walks an enemy straight towards its target at `speed`, never past it, keeping its height,
// and turns the child "Body" to face the way it walks. Started and stopped by EnemyController.
//
// Expects: a Rigidbody on its object (the walk is a kinematic move, so walls stop it); the
// child "Body" is optional.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace hw {

class Rigidbody;

class MoveController : public Component {
public:
    void SetSpeed(float speed) { _speed = speed; }
    float Speed() const { return _speed; }

    void SetTarget(GameObject* target) { _target.Reset(target); }
    GameObject* Target() const { return _target.Get(); }
    void StartMove() { isMoving = true; }
    void StopMove() { isMoving = false; }
    bool IsMoving() const { return isMoving; }

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    float _speed = 2.0f;
    Ref<GameObject> _body;
    Ref<Rigidbody> _rb;
    Ref<GameObject> _target;
    bool isMoving = false;
};

}  // namespace hw
