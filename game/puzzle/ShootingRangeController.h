#pragma once
// The shooting range's mini-game, one per range room. Paid at the terminal, an attempt starts:
// leftover targets and shots go, the hero stands frozen at FiringLine facing +z, the camera
// plays its range view, the range overlay (fire button and bullet counter) replaces the HUD,
// and spawner 1 sends the first target. The hero has three shots: each hit sends the next
// target, the third hit clears the room (its doors open) and ends the attempt. A spent shot
// that leaves no win possible, or a target that leaves unhit, loses the attempt LoseDelay
// seconds later with "YouLose". Events arriving while no attempt runs change nothing.
//
// The fire button and Q fire only while an attempt runs and shots are left; a press while the
// pistol is not ready costs nothing. The overlay counts among the open panels, so the HUD's
// keys rest under it; Escape gives the attempt up (lost).
//
// Expects: the overlay template (a widget tree with a Button and a BulletsCounter); the scene's
// hero with its PlayerWeapons, the main camera's Animator with the states "ShootingRangeStart"
// and "TransitionToDefaultState", the Hud, the UIMessageSystem and the room controller, any of
// which may be missing.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hw {

class BulletsCounter;
class PlayerController;

class ShootingRangeController : public Component {
public:
    static constexpr int Shots = 3;
    static constexpr float LoseDelay = 0.5f;
    static constexpr Vec3 FiringLine{0, 0, -4.5f};
    static constexpr const char* LoseTerm = "YouLose";

    // Tuning of the template.
    void SetShootingRangeCanvasTemplate(std::string name) { _shootingRangeCanvasTemplate = std::move(name); }

    void StartShooting();
    void ShowShootingRangeCanvas(bool show);
    void TryForceShoot();
    void ActivateSpawner(int number);
    void HitTarget();
    void MissBullet();
    void TargetLeft();
    void Loose();
    void EndShooting();

    bool ShootingActive() const { return _shootingActive; }
    int AmmoLeft() const { return _ammoLeft; }
    int BulletsHitObjects() const { return _bulletsHitObjects; }
    int TargetHit() const { return _targetHit; }
    GameObject* ShootingRangeCanvas() const { return _shootingRangeCanvas.Get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // The fire button's and Q's rule: only in an attempt, only with shots left.
    void FireIfAllowed();
    void ScheduleLoose();
    void PlayCameraState(const char* state) const;

    std::string _shootingRangeCanvasTemplate;
    Ref<GameObject> _shootingRangeCanvas;
    Ref<BulletsCounter> _bulletsCounter;
    int _ammoLeft = Shots;
    int _bulletsHitObjects = 0;
    int _targetHit = 0;
    Ref<PlayerController> _playerController;
    bool _shootingActive = false;
};

}  // namespace hw
