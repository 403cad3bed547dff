#pragma once
// The main camera's own animation states, which scripted moments play on it:
//
//   "Follow"                    the default: poses nothing, the camera's follower has it
//   "ShootingRangeStart"        lifts the view by RangeTilt over RangeGlide seconds, so the
//                               lane of targets ahead of the hero at the firing line shows
//                               above him rather than past the top of the screen, and holds it
//   "TransitionToDefaultState"  tilts back to the scene's own view, then "Follow" again
//
// Only the rotation is animated: the follower keeps placing the camera at its offset from the
// hero, and the camera's rotation is the scene's again once the transition is over.

#include "engine/core/GameObject.h"

namespace hw::CameraStates {

inline constexpr const char* Follow = "Follow";
inline constexpr const char* ShootingRangeStart = "ShootingRangeStart";
inline constexpr const char* TransitionToDefaultState = "TransitionToDefaultState";
inline constexpr float RangeTilt = 7.0f;  // degrees, upwards
inline constexpr float RangeGlide = 0.8f;  // seconds

// Adds the camera's Animator with the states above, built around its current rotation (so
// call it once the camera has its pose).
void AddCameraStates(GameObject& camera);

}  // namespace hw::CameraStates
