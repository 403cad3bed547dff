/*
 * Moves the ball in straight rolls: a projectile's touch gives a direction, StartMove turns it
 * into a destination, Update rolls there and CheckForButton looks below on arrival. _moving guards
 * the roll, so touches are ignored during it and the button check runs once at its end. A ball
 * that finds no button can be pushed again.
 */
#include "game/puzzle/PuzzleBallController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/BulletController.h"
#include "game/puzzle/LevelButtonController.h"

namespace hw {

void PuzzleBallController::Start() {
    _tr = &transform();
    _positionToMove = _tr->Position();
}

Vec3 PuzzleBallController::PushDirection(const Vec3& ball, const Vec3& projectile) {
    const Vec3 d = ball - projectile;
    // An offset of (2, 0, 1) from projectile to ball pushes right; (1, 0, 1) is a tie and pushes
    // forward.
    if (std::fabs(d.x) > std::fabs(d.z)) return d.x > 0 ? Vec3::Right() : Vec3::Left();
    return d.z > 0 ? Vec3::Forward() : Vec3::Back();
}

void PuzzleBallController::OnTriggerEnter(Collider& other) {
    if (_moving || !_tr) return;
    if (!other.gameObject().GetComponent<BulletController>()) return;
    StartMove(PushDirection(_tr->Position(), other.transform().Position()));
}

void PuzzleBallController::StartMove(const Vec3& direction) {
    // A push can come before Start has run, so the transform is fetched here if needed.
    if (!_tr) Start();
    const Vec3 at = _tr->Position();
    RaycastHit hit;
    if (!Runtime::Current().Service<PhysicsWorld>().Raycast(at + Vec3::Up() * RayHeight, direction, PushReach,
                                                            _layerMask, true, hit))
        return;
    const Vec3 stop{hit.Point.x, at.y, hit.Point.z};
    // The ray runs RayHeight above the origin, so the ball's own height is kept, and the
    // destination lies half a unit short of the hit. Pushed right from x = 0 towards a face at x =
    // 3, the ball heads for x = 2.5.
    _positionToMove = stop - direction.Normalized() * 0.5f;
    _moving = true;
}

void PuzzleBallController::Update() {
    const Vec3 at = _tr->Position();
    const float distance = Vec3::Distance(at, _positionToMove);
    // The fraction is this frame's step over the remaining distance, which keeps the speed
    // constant: at 2 units and 0.02 seconds it is 0.03, a move of 0.06. At rest on the destination
    // the division by zero gives infinity or NaN, and neither passes the test below.
    const float t = Time::DeltaTime() * _speed / distance;
    if (t < 1.0f) {
        _tr->SetPosition(Vec3::Lerp(at, _positionToMove, t));
        return;
    }
    // Within a frame's step of the destination: the ball stays where it is and looks down.
    if (!_moving) return;
    _moving = false;
    CheckForButton();
}

void PuzzleBallController::CheckForButton() {
    Log::Info("Check button");
    RaycastHit hit;
    if (!Runtime::Current().Service<PhysicsWorld>().Raycast(_tr->Position() + Vec3::Up() * RayHeight, Vec3::Down(),
                                                            ButtonReach, _layerMask, true, hit))
        return;
    Log::Info("Check hit");
    // The collider hit may sit on a child of the button, so the search goes up through the
    // parents.
    auto* button = hit.Collider->gameObject().GetComponentInParent<FloorButtonController>();
    if (!button) return;
    Log::Info("Success check");
    button->Activate();
    RemoveController();
}

// Still in the scene until the frame ends: it must not creep back to where it last rolled to.
void PuzzleBallController::RemoveController() {
    SetEnabled(false);
    Destroy(this);
}

}  // namespace hw
