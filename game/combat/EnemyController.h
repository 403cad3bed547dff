#pragma once
// The brain of an enemy: finds the hero by tag, attacks whenever its AttackController is
// ready (there is no distance test: the projectile's range does the limiting), holds its
// MoveController still while the current ability forbids moving, and reports its death to
// the room once.
//
// Expects of its object: an AttackController with its abilities; optional MoveController,
// RotateToTarget and DamageableObject (with one, this is its delegate and the room counts the
// enemy). A disabled controller (a sunk turret) does nothing.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/combat/IDamageableObjectDelegate.h"

namespace hw {

class AttackController;
class MoveController;

class EnemyController : public Component, public IDamageableObjectDelegate {
public:
    using IndexedAs = EnemyController;  // the room counts its enemies at every death
    void FindPlayer();
    void OnDeath() override;

    GameObject* Player() const { return _playerTransform.Get(); }

protected:
    void Start() override;
    void Update() override;

private:
    Ref<AttackController> _attackController;
    Ref<MoveController> _moveController;
    Ref<GameObject> _playerTransform;
    bool _dead = false;
};

}  // namespace hw
