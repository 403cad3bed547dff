#pragma once
// Moves shared by the walkers, leapers and fliers.

#include "engine/core/Math.h"

namespace hw {

class Rigidbody;
class Transform;

namespace AttackerMoves {

// The room's floor less half a cell at each side: where fliers may come down.
inline constexpr float AreaHalfWidth = 4.5f;
inline constexpr float AreaHalfDepth = 3.0f;

// Through the body's physics move (walls stop it) when there is a body, else by placing it.
void MoveTo(Transform& transform, Rigidbody* body, const Vec3& next);
// The same for a leap or a flight, which sets the height itself: from this step on only the
// body's moves lift or lower it, until Land gives it back to gravity and the floor.
void FlyTo(Transform& transform, Rigidbody* body, const Vec3& next);
void Land(Rigidbody* body);

// The distance from `from` to above or below `to`, measured on the level.
float LevelDistance(const Vec3& from, const Vec3& to);
// The level speed that covers the way from `from` to above `to` in `seconds` (0 for no time).
float LevelSpeed(const Vec3& from, const Vec3& to, float seconds);

// A random point of that area on the floor, logged as "Pos = x, z".
Vec3 RandomLandingPoint();

}  // namespace AttackerMoves
}  // namespace hw
