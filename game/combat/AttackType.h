#pragma once

namespace hw {

// How an attack aims the projectiles it creates. The values are stored in templates.
enum class AttackType {
    ForwardVector = 0,             // along the attacker's forward direction
    VectorToTargetHorizontal = 1,  // level direction to the target
    AutoFollowToTarget = 2,        // the projectile homes on the target
    RandomPosition = 3,            // a random floor point of the room
    TargetPosition = 4,            // the target's position
    FakeRandomPosition = 5,        // half of the time random, otherwise near the target
    VectorToTarget = 6,            // direction to the target, height included
    SpecialVector = 7,             // the vector handed to the attack (the hero's facing)
    TripleVectorToTarget = 8,      // a fan of five around the direction to the target
    BombThrow = 9,                 // a physical throw along the handed vector
};

}  // namespace hw
