/*
 * Runs the hero from input to movement, and through death and revival. Each frame the joystick is
 * turned into _resultVector, and each fixed step moves the body by it, advances a jump and turns
 * the visible model. _rotationVector keeps the last direction of travel, which the weapons use for
 * aiming. Setup has to find the body and the other components first. OnDeath disables the
 * component, and Resurrect enables it again.
 */
#include "game/combat/PlayerController.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Joystick.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/PlayerWeapons.h"
#include "game/display/Hud.h"
#include "game/display/PlayerStatusBar.h"
#include "game/platform/SceneFader.h"
#include "game/state/GameData.h"
#include "game/state/Inventory.h"

namespace hw {

void PlayerController::Start() {
    // A body already found means that RotateBody has run Setup earlier; a second run would reset
    // the health from the saved record.
    if (!_body) Setup();
}

void PlayerController::Setup() {
    PlayerData player = GameData::GetPlayer();
    // A damaged record must not bring in a hero that is dead (and so beyond harm) or unbounded.
    if (player.MaxHealth < 1) {
        Log::Error("Saved player has MaxHealth " + std::to_string(player.MaxHealth) + "; using the default");
        player.MaxHealth = GameData::GetDefaultPlayer().MaxHealth;
    }
    // The maximum is repaired first because this check relies on it. A saved 12 of 10 becomes 10
    // of 10, and so does 0 of 10.
    if (player.Health < 1 || player.Health > player.MaxHealth) {
        Log::Error("Saved player has Health " + std::to_string(player.Health) + " of " +
                   std::to_string(player.MaxHealth) + "; starting with full health");
        player.Health = player.MaxHealth;
    }
    if (DamageableObject* health = Health()) {
        health->Setup(static_cast<float>(player.Health), player.MaxHealth);
        // Scenes without a HUD (test rooms) have no bar; the hero fights on without one.
        if (auto* bar = gameObject().GetScene().FindObjectOfType<PlayerStatusBar>()) health->SetStatusBar(bar);
        health->SetDelegate(this);
    } else {
        Log::Error("The hero '" + gameObject().Name() + "' has no DamageableObject");
    }
    Transform* body = transform().Find("Body");
    if (!body) Log::Error("The hero '" + gameObject().Name() + "' has no child \"Body\"");
    _body.Reset(body ? &body->gameObject() : nullptr);
    // EndJump puts the body back to this height.
    if (body) _bodyRestHeight = body->LocalPosition().y;
    _rb.Reset(GetComponent<Rigidbody>());
    _joystickWidget.Reset(gameObject().GetScene().FindObjectOfType<Joystick>());
    _animator.Reset(gameObject().GetComponentInChildren<Animator>());
    Hud* hud = gameObject().GetScene().FindObjectOfType<Hud>();
    if (hud && Inventory::GetInstance().HasItem(LevelObjectType::ChestRocketBoots))
        hud->SetJumpButtonActive(true, false);
}

DamageableObject* PlayerController::Health() const { return GetComponent<DamageableObject>(); }

// Any equipped ability that attacks without allowing movement holds the hero still.
bool PlayerController::CanMove() const {
    const auto* weapons = GetComponent<PlayerWeapons>();
    return !weapons || weapons->CanMove();
}

void PlayerController::Update() { ReadJoystick(); }

void PlayerController::ReadJoystick() {
    _resultVector = Vec3::Zero();
    if (!CanMove() || !_joystickWidget) return;
    Vec3 v{_joystickWidget->Horizontal(), 0.0f, _joystickWidget->Vertical()};
    // Small deflections count double, so half a deflection is already full speed.
    if (v.Length() < 1.0f) {
        v = v * 2.0f;
        // A deflection of 0.3 becomes 0.6, while 0.7 becomes 1.4 and is cut back to 1, keeping its
        // direction.
        if (v.Length() > 1.0f) v = v.Normalized();
    }
    _resultVector = v * GameData::MovingSpeed;
    // Only real movement updates the facing, so a hero at rest keeps the direction he last walked
    // in.
    if (_resultVector.Length() > 0.001f) _rotationVector = _resultVector;
}

void PlayerController::FixedUpdate() {
    const float step = Time::FixedDeltaTime();
    // The jump's countdown runs inside MoveAndJump, so it stands still as well while an attack
    // holds the hero.
    if (CanMove()) MoveAndJump(step);
    TurnBody();
}

void PlayerController::MoveAndJump(float step) {
    if (_rb) _rb->MovePosition(transform().Position() + _resultVector * step);
    if (!_flying || !_body) return;
    _flyingTimeLeft -= step;
    Transform& body = _body->transform();
    // Of the 0.6 s the body rises while more than 0.3 s are left, about 0.5 units at 1.7 per
    // second, and then sinks at the same speed.
    if (_flyingTimeLeft > _flyingMaxTime / 2.0f)
        body.Translate(body.Up() * (JumpBodySpeed * step));
    else if (_flyingTimeLeft <= 0.0f)
        EndJump();
    else
        body.Translate(body.Up() * (-JumpBodySpeed * step));
}

void PlayerController::EndJump() {
    _flying = false;
    if (_rb) _rb->Constraints = _rb->Constraints & ~RigidbodyConstraints::FreezePositionY;
    if (_flyingParticles) _flyingParticles->SetActive(false);
    Vec3 local = _body->transform().LocalPosition();
    // Rising and sinking steps need not cancel out exactly, so the rest height is set outright and
    // no error builds up from jump to jump.
    local.y = _bodyRestHeight;
    _body->transform().SetLocalPosition(local);
}

void PlayerController::TurnBody() {
    const bool running = _resultVector.x != 0.0f || _resultVector.z != 0.0f;
    // Without movement there is no direction to turn to, so the body keeps its last rotation.
    if (running && _body) {
        const float angle = Vec3::SignedAngle(Vec3::Forward(), _resultVector, Vec3::Up());
        _body->transform().SetLocalRotation(Quat::AngleAxis(angle, Vec3::Up()));
    }
    if (_animator) _animator->SetBool("run", running);
}

void PlayerController::Jump() {
    // A second press in mid-air is ignored; otherwise it would restart the countdown and prolong
    // the flight.
    if (_flying) return;
    _flying = true;
    _flyingTimeLeft = _flyingMaxTime;
    // The physical hero keeps its height for the whole jump, so it crosses holes; what else
    // the body holds (its rotation, its place across the floor) it keeps.
    if (_rb) _rb->Constraints = _rb->Constraints | RigidbodyConstraints::FreezePositionY;
    if (_flyingParticles) _flyingParticles->SetActive(true);
    if (_animator) _animator->Play("Jump");
}

void PlayerController::OnDeath() {
    if (_animator) _animator->Play("Die");
    gameObject().SetTag("None");
    // Stops joystick reading and movement while the hero is dead. The tag and this switch are both
    // restored by Resurrect.
    SetEnabled(false);
    if (Inventory::GetInstance().ItemCount(LevelObjectType::MedicalKit) <= 0) {
        Invoke("RestartGame", DeathWait, [this] { RestartGame(); });
        return;
    }
    Invoke("Resurrect", DeathWait, [this] { Resurrect(); });
    if (auto* hud = gameObject().GetScene().FindObjectOfType<Hud>())
        hud->SetMedicalKitIconActive(false, false);
    // The kit is spent at the moment of death, one second before the hero gets up. The count was
    // checked above, so there is at least one to use.
    Inventory::GetInstance().UseItem(LevelObjectType::MedicalKit);
}

void PlayerController::Resurrect() {
    if (DamageableObject* health = Health()) health->Heal(999);
    if (_animator) _animator->Play("Idle");
    gameObject().SetTag("Player");
    SetEnabled(true);
}

void PlayerController::RestartGame() {
    Destroy(&gameObject());
    GameData::RestarAfterDeath();
    SceneFader::Instance().SetFadeTime(1.0f);
    SceneFader::Instance().SetShowLoadingText(false);
    SceneFader::Instance().LoadScene("GameOverScene");
}

void PlayerController::EnableLightning(bool enable) {
    if (_light) _light->SetActive(enable);
}

void PlayerController::PlayFallAnimation() {
    // Drops the last joystick reading, so that a fixed step before the next reading does not carry
    // the hero on.
    _resultVector = Vec3::Zero();
    if (_animator) {
        _animator->SetBool("run", false);
        _animator->Play("Fall");
    }
}

void PlayerController::RotateBody(const Quat& rotation) {
    // Placement can come before Start, when the body has not been looked up yet.
    if (!_body) Setup();
    if (!_body) return;
    _body->transform().SetLocalRotation(rotation);
    // Aiming follows the placed body at once, before the hero has taken a step.
    _rotationVector = _body->transform().Forward();
}

}  // namespace hw
