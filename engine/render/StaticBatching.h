#pragma once
// Combines the meshes of static objects so that they draw in a few calls.

namespace hw {

class GameObject;

class StaticBatching {
public:
    // Merges, by material and shadow flags, the mesh renderers under `root` (root included)
    // whose objects are marked static, into a StaticBatch on root. Objects stay objects:
    // deactivating one still hides it. Renderers already in a batch, or without a mesh or
    // material, are left alone. Returns how many renderers were combined.
    static int Combine(GameObject& root);
};

}  // namespace hw
