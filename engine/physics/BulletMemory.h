#pragma once
// Bullet's memory. A room change makes and frees thousands of small Bullet blocks (collision
// objects, shapes, broadphase proxies, tree nodes, pairs, manifolds); they come from free lists
// by size instead of from malloc one by one. Installed before main, so that every block Bullet
// frees was made here.

namespace hw {

// True once Bullet allocates through the pools (always, after static initialisation).
bool BulletMemoryPooled();

}  // namespace hw
