#pragma once
// The first room's door opener, a target of the room's shot button. Once per visit, and only
// while the room's door is still shut, it takes the hero's control away, glides the camera to
// frame the point ViewPoint as it framed the hero, clears the room (its door opens), glides
// back and gives control back. The story then counts as begun (StorylineProgress 1).
//
// Expects of the scene: the hero (PlayerController), the main camera with its CameraFollowTo,
// and the room controller (PuzzleRoom); without the hero or the camera the door still opens.

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/puzzle/ActivatableObjectController.h"

namespace hw {

class TutorialDoorOpenerActivatableObjectController : public ActivatableObjectController {
public:
    // The point the camera shows while the door opens, and the glide's speed.
    static constexpr Vec3 ViewPoint{0, 0, -3};
    static constexpr float GlideSpeed = 2.0f;
    static constexpr float ArriveDistance = 0.1f;
    static constexpr float WaitBeforeOpening = 0.2f;
    static constexpr float WaitAfterOpening = 0.25f;

    void Activate(int logicNumber) override;

    bool IsActivated() const { return _activated; }
    bool Playing() const { return _playing; }

private:
    Routine Play();
    // Moves the camera towards `destination` at GlideSpeed until it is within ArriveDistance.
    static Routine Glide(Transform* camera, Vec3 destination);

    bool _activated = false;
    bool _playing = false;
};

}  // namespace hw
