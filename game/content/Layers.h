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

// The masks of the ray casts that templates and builders set (game/level/Catalogue.md
// says why each is so).
// Where the hero lands when he arrives in a room, and what counts as floor under him.
constexpr uint32_t LandingMask = FloorMask;
constexpr uint32_t FallMask = FloorMask;
// What stops the rolling puzzle ball and what it finds the floor button by: everything solid in
// a room that is neither floor, fighter, projectile nor drop.
constexpr uint32_t BallObstacleMask = Mask(Default);
// What a laser beam stops at and hurts: everything but the drops lying about.
constexpr uint32_t LaserMask = PhysicsWorld::DefaultRaycastLayers & ~Mask(Drops);
// The hero's look-ahead for usable objects casts against the layers rays hit by default.
constexpr uint32_t DetectorMask = PhysicsWorld::DefaultRaycastLayers;

inline void SetUpCollisions(PhysicsWorld& world) {
    world.IgnoreLayerCollision(Drops, Fighters);
    world.IgnoreLayerCollision(Drops, Hero);
    world.IgnoreLayerCollision(Drops, Projectiles);
    for (int layer = 0; layer < PhysicsWorld::LayerCount; ++layer)
        if (layer != Fighters) world.IgnoreLayerCollision(Doorways, layer);
}

}  // namespace hw::Layers
