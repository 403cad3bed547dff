#pragma once
// What the flier's flight and the final boss's flight share: the attacker takes off, flies
// level to a random point of the room over the ability's duration D, and comes down again.
// Its height is the flight's own meanwhile (neither gravity nor a push lifts or lowers it);
// at the end it goes back to gravity and the floor. Subclasses say how it climbs and sinks,
// and what happens while it is up.
//
// While flying the cooldown is parked at 999 (the real one is set by the flier's shots or by
// an AttackController passing the turn back).
//
// Expects: a Rigidbody on the attacker.

#include "engine/core/Ref.h"
#include "game/combat/AttackAbility.h"

namespace hw {

class Rigidbody;

class FlightAbility : public AttackAbility {
public:
    static constexpr float ParkedCooldown = 999.0f;

    // Parks the cooldown, aims at `target`, picks the landing point ("Pos = x, z") and takes off.
    void Attack(GameObject* target) override;
    using AttackAbility::Attack;
    // "Start flying!": the flight's clock starts, its speed covers the way in D; Finish is due
    // after D, and the subclass adds what it schedules.
    void Jump();
    // "Stop flying!".
    void Finish();

    bool Active() const { return _active; }
    float FlyingDuration() const { return _flyingDuration; }
    Vec3 TargetPosition() const { return _targetPosition; }

protected:
    // Counts the flight's and the attack's clocks up, then flies one step while active.
    void FixedUpdate() override;
    // Height change per second at this point of the flight: up, down (never below the floor) or 0.
    virtual float ClimbRate() const = 0;
    virtual void TakeOff() {}
    virtual void Landing() {}

    float _flyingDuration = 0.0f;
    bool _active = false;
    Ref<Rigidbody> _rb;
    Vec3 _targetPosition;
    float speed = 0.0f;
};

}  // namespace hw
