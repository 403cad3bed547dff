#pragma once
// Throws a pack of fish feed into the aquarium: a shell of the feed template arcs from where
// the hero stands to a point in the water and bursts there.
//
// Expects: the feed template, set per object; its root carries an ArtilleryBulletController
// (or another projectile that takes a target position) that spares the hero.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hw {

class ThrowFishFeedAbility : public Component {
public:
    static constexpr float MaxDistance = 99.0f;

    // Tuning of the template.
    void SetFeedTemplate(std::string name) { _feedTemplate = std::move(name); }

    // The thrown feed, or none when the template is missing.
    GameObject* Throw(const Vec3& fromPosition, const Vec3& toPosition);

private:
    std::string _feedTemplate;
};

}  // namespace hw
