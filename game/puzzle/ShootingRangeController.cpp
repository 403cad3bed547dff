/*
 * Runs one attempt at the shooting range, from placing the hero to a win or a loss. StartShooting
 * resets the counters and asks for the first target; shots then go through FireIfAllowed, and
 * their outcomes come back through HitTarget, MissBullet and TargetLeft. _shootingActive gates all
 * of these, so late reports change nothing. Both outcomes pass through EndShooting, which gives
 * back the hero, the camera and the main canvas.
 */
#include "game/puzzle/ShootingRangeController.h"

#include <SDL.h>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/combat/BulletController.h"
#include "game/combat/PlayerController.h"
#include "game/combat/PlayerWeapons.h"
#include "game/display/BulletsCounter.h"
#include "game/display/Hud.h"
#include "game/display/OpenPanels.h"
#include "game/display/UIMessageSystem.h"
#include "game/platform/Localizer.h"
#include "game/presentation/CameraStates.h"
#include "game/puzzle/RoomPuzzles.h"
#include "game/puzzle/ShootingRangeSpawnerActivatableObjectController.h"
#include "game/puzzle/ShootingRangeTargetController.h"

namespace hw {

void ShootingRangeController::StartShooting() {
    Scene& scene = gameObject().GetScene();
    // Leftover targets and bullets are swept before the spawners are called at the end, so the
    // sweep cannot take the new attempt's first target.
    for (ShootingRangeTargetController* target : scene.FindObjectsOfType<ShootingRangeTargetController>())
        Destroy(&target->gameObject());
    for (BulletController* bullet : scene.FindObjectsOfType<BulletController>()) Destroy(&bullet->gameObject());

    // The reference is kept because EndShooting has to enable this same hero again.
    _playerController.Reset(scene.FindObjectOfType<PlayerController>());
    if (PlayerController* hero = _playerController.Get()) {
        hero->SetEnabled(false);
        hero->transform().SetPosition(FiringLine);
        hero->RotateBody(Quat::Identity());
        if (auto* animator = hero->gameObject().GetComponentInChildren<Animator>()) {
            animator->SetBool("run", false);
            animator->Play("Idle");
        }
    }
    PlayCameraState(CameraStates::ShootingRangeStart);
    ShowShootingRangeCanvas(true);

    _shootingActive = true;
    _ammoLeft = Shots;
    _bulletsHitObjects = 0;
    _targetHit = 0;
    // Comes last, when the attempt is active and the counters are zero. The number passed is the
    // count of targets hit plus one, hence 1 here.
    ActivateSpawner(1);
}

void ShootingRangeController::ShowShootingRangeCanvas(bool show) {
    Hud* hud = gameObject().GetScene().FindObjectOfType<Hud>();
    if (show) {
        // Showing twice keeps the first canvas and its listener. The main canvas is hidden only
        // once the new one exists, so a failed instantiation leaves the player with the usual
        // display.
        if (_shootingRangeCanvas) return;
        GameObject* canvas = Instantiate(_shootingRangeCanvasTemplate);
        if (!canvas) return;
        _shootingRangeCanvas.Reset(canvas);
        // The callbacks below hold this reference and test it, because they may be called after
        // the controller is gone.
        Ref<ShootingRangeController> self(this);
        if (auto* fire = canvas->GetComponentInChildren<Button>(true))
            fire->AddListener([self] {
                if (self) self->FireIfAllowed();
            });
        _bulletsCounter.Reset(canvas->GetComponentInChildren<BulletsCounter>(true));
        if (hud) hud->ShowMainCanvas(false);
        // Closing the panel from outside counts as losing the attempt, so the hero and camera are
        // restored on that path too.
        OpenPanels::Opened(*this, [self] {
            if (self) self->Loose();
        });
        return;
    }
    if (!_shootingRangeCanvas) return;
    Destroy(_shootingRangeCanvas.Get());
    // Clearing the reference lets the next attempt create a canvas of its own.
    _shootingRangeCanvas.Reset();
    _bulletsCounter.Reset();
    OpenPanels::Closed(*this);
    if (hud) hud->ShowMainCanvas(true);
}

void ShootingRangeController::TryForceShoot() {
    PlayerController* hero = _playerController.Get();
    auto* weapons = hero ? hero->GetComponent<PlayerWeapons>() : nullptr;
    // A refused attack costs no ammunition: the count drops only after RangeAttack has returned
    // true.
    if (!weapons || !weapons->RangeAttack()) return;
    --_ammoLeft;
    if (BulletsCounter* counter = _bulletsCounter.Get()) counter->SetValue(_ammoLeft);
}

// The canvas button, the key and the gamepad all come through here, so none of them can fire
// outside an attempt or with no shots left.
void ShootingRangeController::FireIfAllowed() {
    if (_shootingActive && _ammoLeft > 0) TryForceShoot();
}

// A gamepad fires with A or X: its B backs out of the attempt, as Escape does.
void ShootingRangeController::Update() {
    const Input& input = Input::Get();
    if (Input::GetKeyDown("Q") || input.AnyGamepadButtonDown(SDL_CONTROLLER_BUTTON_A) ||
        input.AnyGamepadButtonDown(SDL_CONTROLLER_BUTTON_X))
        FireIfAllowed();
}

void ShootingRangeController::ActivateSpawner(int number) {
    for (auto* spawner : gameObject().GetScene().FindObjectsOfType<ShootingRangeSpawnerActivatableObjectController>())
        spawner->Activate(number);
}

void ShootingRangeController::HitTarget() {
    if (!_shootingActive) return;
    // _bulletsHitObjects counts shots that have landed, whether they hit or missed; _targetHit
    // counts hits alone. Three hits in a row ask for spawners 2 and 3 and then win. After hit,
    // miss, hit the counts are 3 and 2, and another target comes only if Shots is above 3.
    ++_bulletsHitObjects;
    ++_targetHit;
    if (_targetHit > 2) {
        if (auto* room = gameObject().GetScene().FindObjectOfType<PuzzleRoom>()) room->ActivateRoomAndSave();
        EndShooting();
    } else if (_bulletsHitObjects < Shots) {
        ActivateSpawner(_targetHit + 1);
    } else {
        ScheduleLoose();
    }
}

void ShootingRangeController::MissBullet() {
    if (!_shootingActive) return;
    ++_bulletsHitObjects;
    // The first two landed shots may miss without ending the attempt, and no new target is
    // requested for them. A miss that is the third or later schedules the loss.
    if (_bulletsHitObjects > 2) ScheduleLoose();
}

void ShootingRangeController::TargetLeft() {
    if (!_shootingActive) return;
    // A target that gets away costs the attempt even if shots are left.
    ScheduleLoose();
}

void ShootingRangeController::ScheduleLoose() {
    // Dropping the pending call first leaves a single loss due, timed from the latest cause. The
    // attempt stays active during the delay, so a third hit in that time still wins, and
    // EndShooting then cancels the loss.
    CancelInvoke("Loose");
    Invoke("Loose", LoseDelay, [this] { Loose(); });
}

void ShootingRangeController::Loose() {
    // A loss still due after the attempt has ended (won, or given up) is not told again.
    if (!_shootingActive) return;
    EndShooting();
    if (auto* messages = gameObject().GetScene().FindObjectOfType<UIMessageSystem>())
        messages->ShowSmallMessage(Localizer::Get(LoseTerm));
}

void ShootingRangeController::EndShooting() {
    // The flag falls first, so a Loose reached while the panel is being closed below returns at
    // once.
    _shootingActive = false;
    CancelInvoke("Loose");
    if (PlayerController* hero = _playerController.Get()) hero->SetEnabled(true);
    PlayCameraState(CameraStates::TransitionToDefaultState);
    ShowShootingRangeCanvas(false);
}

void ShootingRangeController::PlayCameraState(const char* state) const {
    Camera* camera = Camera::Main();
    if (!camera) return;
    if (auto* animator = camera->GetComponent<Animator>()) animator->Play(state, 0, 0.0f);
}

// Covers destruction in the middle of an attempt, when the panel is still registered.
void ShootingRangeController::OnDestroy() { OpenPanels::Closed(*this); }

}  // namespace hw
