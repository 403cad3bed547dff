#pragma once
// The puzzle ball. A projectile that touches it (any projectile, bombs too) pushes it along the
// dominant horizontal axis away from the projectile (along z on a tie); it rolls at _speed to
// the centre of the last free cell before the next obstacle in that direction, then looks for
// a floor button under it. On a button it presses it and the ball goes inert (this component
// removes itself). With no obstacle within PushReach it does not move at all; a hit while it
// rolls is ignored.
//
// Expects of its object: a solid collider that projectiles touch, on a layer that _layerMask
// leaves out (so its own rays do not find it). _layerMask must hold the layers of what stops it
// (walls, blocks, raised columns) and of the floor buttons' plates. Trigger areas stop nothing.
// The ball's origin stands so that origin + RayHeight passes below the tops of the lowest
// blocks and above the floor buttons' plates.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/puzzle/RoomPuzzles.h"

namespace hw {

class PuzzleBallController : public Component, public RoomPuzzleBall {
public:
    static constexpr float _speed = 3.0f;
    static constexpr float RayHeight = 0.5f;
    static constexpr float PushReach = 20.0f;
    static constexpr float ButtonReach = 1.0f;

    // Tuning of the template.
    void SetLayerMask(uint32_t mask) { _layerMask = mask; }
    uint32_t LayerMask() const { return _layerMask; }

    // The direction a projectile at `projectile` pushes a ball at `ball`.
    static Vec3 PushDirection(const Vec3& ball, const Vec3& projectile);

    void StartMove(const Vec3& direction);
    void CheckForButton();
    void RemoveController() override;

    bool Moving() const { return _moving; }
    Vec3 PositionToMove() const { return _positionToMove; }

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

private:
    uint32_t _layerMask = 1;
    Vec3 _positionToMove;
    Transform* _tr = nullptr;
    bool _moving = false;
};

}  // namespace hw
