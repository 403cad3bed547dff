#pragma once
// Where to step so that the enemies' shots in flight miss the hero: a push out of the line of
// each straight shot that would hit within the next moment, and round each homing shot that
// comes close. Each shot's velocity is read from where it was the frame before, so one dodge
// lives as long as the fight. The autoplay's fighter and the boss fight bot both use it.

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace hw::autoplay {

class ShotDodge {
public:
    static constexpr float HeroRadius = 0.3f;

    // The sum of the pushes, on the floor plane (not normalised); `dt` is the frame time.
    Vec3 Away(Scene& scene, const Vec3& hero, float dt);

private:
    std::map<const GameObject*, Vec3> _lastSeen;
};

}  // namespace hw::autoplay
