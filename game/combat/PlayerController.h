#pragma once
// The hero: walks from the on-screen joystick, turns its visible body to the direction of
// travel, makes the short jump that the rocket boots allow, and handles its own death
// (resurrection with a medical kit, or the game-over scene).
//
// Expects of its object (the hero template builds it so):
// - tag "Player" while alive; this component sets "None" while dead;
// - a child named "Body" holding the visible model (a jump lifts it and sets it back to the
//   local height it had at Setup); the first Animator among the children
//   (states "Jump", "Die", "Idle", "Fall", flag "run");
// - a Rigidbody with rotation frozen and a capsule collider; movement is a kinematic move of
//   that body every fixed step, so walls stop the hero (with its place across the floor frozen
//   too, nothing else moves him there: no push, no slide); a jump adds the vertical freeze
//   and takes it off again, leaving the rest as it was;
// - a DamageableObject (its health comes from the saved player record, this component is its
//   delegate), and the fall recovery component;
// - optional: PlayerWeapons, whose equipped abilities may hold the hero still while they
//   attack (CanMove); its own light and the jump particles (SetLight / SetFlyingParticles).
// The scene provides the Joystick widget and, optionally, the Hud (the jump
// button once the rocket boots are carried, the medical kit icon) and the HUD's
// PlayerStatusBar, which Setup attaches to the hero's health. Setup runs at start, or
// earlier from RotateBody when the room builder places the hero.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/combat/IDamageableObjectDelegate.h"

namespace hw {

class Animator;
class DamageableObject;
class Joystick;
class Rigidbody;

class PlayerController : public Component, public IDamageableObjectDelegate {
public:
    // Rise and sink speed of the body during a jump, units per second.
    static constexpr float JumpBodySpeed = 1.7f;
    static constexpr float DeathWait = 1.0f;

    // Tuning of the hero's template.
    void SetLight(GameObject* light) { _light.Reset(light); }
    void SetFlyingParticles(GameObject* particles) { _flyingParticles.Reset(particles); }

    void Setup();
    bool CanMove() const;
    void Jump();
    void OnDeath() override;
    void RestartGame();
    void Resurrect();
    void EnableLightning(bool enable);
    void PlayFallAnimation();
    void RotateBody(const Quat& rotation);

    Vec3 ResultVector() const { return _resultVector; }
    Vec3 RotationVector() const { return _rotationVector; }
    bool Flying() const { return _flying; }

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void ReadJoystick();
    void MoveAndJump(float step);
    void TurnBody();
    void EndJump();
    DamageableObject* Health() const;

    Ref<Joystick> _joystickWidget;
    Ref<GameObject> _light;
    Ref<GameObject> _flyingParticles;
    Ref<Rigidbody> _rb;
    Ref<GameObject> _body;
    float _bodyRestHeight = 0.0f;
    Ref<Animator> _animator;
    Vec3 _resultVector;
    Vec3 _rotationVector = Vec3::Forward();
    bool _flying = false;
    float _flyingTimeLeft = 0.0f;
    static constexpr float _flyingMaxTime = 0.6f;
};

}  // namespace hw
