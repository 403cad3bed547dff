#pragma once
// The physics layers of the game's objects, the masks built from them, and which of them
// touch each other.

#include <cstdint>

#include "engine/physics/PhysicsWorld.h"

namespace hw::Layers {

constexpr int Default = 0;
// Everything the hero can stand on: floors, floor pieces, hatches, puzzle floors.
constexpr int Floor = 8;
// The enemies' bodies.
constexpr int Fighters = 9;
// Strikes, shots, shells and bombs.
constexpr int Projectiles = 10;
// Coins and hearts: they lie on the floor and bounce off walls, while fighters walk and
// projectiles fly through them; the hero's collector (on the default layer) catches them.
constexpr int Drops = 11;
// The hero's body: a layer of his own, so that what holds the fighters back lets him pass.
constexpr int Hero = 12;
// Open doorways, closed to fighters alone: the hero walks out, a wandering enemy stays in the
// room that counts it.
constexpr int Doorways = 13;
// The puzzle ball: its own rays, which look for what stops it, pass it by.
constexpr int Puzzle = 14;

constexpr uint32_t Mask(int layer) { return 1u << layer; }
constexpr uint32_t FloorMask = Mask(Floor);

inline void SetUpCollisions(PhysicsWorld& world) {
    world.IgnoreLayerCollision(Drops, Fighters);
    world.IgnoreLayerCollision(Drops, Hero);
    world.IgnoreLayerCollision(Drops, Projectiles);
    for (int layer = 0; layer < PhysicsWorld::LayerCount; ++layer)
        if (layer != Fighters) world.IgnoreLayerCollision(Doorways, layer);
}

}  // namespace hw::Layers
