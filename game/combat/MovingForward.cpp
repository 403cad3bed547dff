/*
 * Moves its object along its current forward axis every frame.
 */
#include "game/combat/MovingForward.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace hw {

void MovingForward::Update() { transform().Translate(transform().Forward() * (_speed * Time::DeltaTime())); }

}  // namespace hw
