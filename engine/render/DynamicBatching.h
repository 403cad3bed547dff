#pragma once
// Joins the draws of small meshes that are not in a static batch (fighters, doors, the
// hero's parts) into one draw per surface each frame: their vertices are placed in the world
// on the CPU, a few hundred transforms each, instead of costing a draw call apiece. The
// shadow pass needs no surface, so all of its small casters join into one draw.

#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace hw {

class DynamicBatching {
public:
    // Meshes above this many vertices draw on their own: copying them would cost more than
    // the call it saves.
    static constexpr size_t MaxVertices = 1024;

    // Whether an item may join: a valid small mesh with its own model matrix.
    static bool Joinable(const DrawItem& item);

    // Starts a frame: the joined meshes of the last frame are filled anew.
    void BeginFrame() { _used = 0; }
    // Replaces the items marked Joinable that share a surface and shadow flag by one item in
    // world space, at the place of the first of them; the rest keep their order. With
    // anySurface (the shadow pass) every joinable item joins the one draw.
    void Join(std::vector<DrawItem>& items, bool anySurface);

private:
    Mesh& NextMesh();
    std::vector<std::unique_ptr<Mesh>> _meshes;
    size_t _used = 0;
};

}  // namespace hw
