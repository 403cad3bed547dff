#pragma once
// Combines the meshes of static objects so that they draw in a few calls.

#include <vector>

namespace hw {

class GameObject;

class StaticBatching {
public:
    // Merges, by material and shadow flags, the mesh renderers under `root` (root included)
    // whose objects are marked static, into a StaticBatch on root. Objects stay objects:
    // deactivating one still hides it. Renderers already in a batch, or without a mesh or
    // material, are left alone. Returns how many renderers were combined.
    static int Combine(GameObject& root);
    // The same for the static renderers under root and under each of `alsoUnder` (objects that
    // stay where they are in the hierarchy), all in root's batch.
    static int Combine(GameObject& root, const std::vector<GameObject*>& alsoUnder);
    // Forgets the merged meshes kept for combinings made again (a room built again reuses the
    // mesh it had, GPU buffers included).
    static void DropKept();
};

}  // namespace hw
