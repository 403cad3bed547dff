#include "game/presentation/CameraStates.h"

#include <memory>

#include "engine/anim/Animator.h"

namespace hw::CameraStates {

void AddCameraStates(GameObject& camera) {
    const Quat view = camera.transform().LocalRotation();
    // Lifting turns the view about the camera's own right axis.
    const Quat range = (Quat::AngleAxis(-RangeTilt, camera.transform().Right()) * view).Normalized();

    // The camera looks the same way into every room: its states are made once for that view and
    // kept, and made again only for another.
    static Quat s_view, s_range;
    static AnimatorControllerPtr s_controller;
    if (!s_controller || !(s_view == view) || !(s_range == range)) {
        auto start = std::make_shared<AnimationClip>(ShootingRangeStart);
        start->Rotation("", {{0, view}, {RangeGlide, range}});
        auto back = std::make_shared<AnimationClip>(TransitionToDefaultState);
        back->Rotation("", {{0, range}, {RangeGlide, view}});

        auto controller = std::make_shared<AnimatorController>();
        controller->AddState(Follow, nullptr).AddState(ShootingRangeStart, start).AddState(TransitionToDefaultState, back);
        AnimatorTransition done;
        done.From = TransitionToDefaultState;
        done.To = Follow;
        done.HasExitTime = true;
        done.ExitTime = 1.0f;
        controller->AddTransition(done);
        s_view = view;
        s_range = range;
        s_controller = controller;
    }
    camera.AddComponent<Animator>()->SetController(s_controller);
}

}  // namespace hw::CameraStates
