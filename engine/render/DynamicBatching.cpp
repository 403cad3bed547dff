/*
 * Groups small meshes by surface and shadow flag, or all together, and copies each group of two or
 * more into one world-space mesh. The meshes come from a pool owned by the batcher, and the
 * resulting draw items point into it. BeginFrame hands the pool out again from the start, so those
 * items must not be used after it. Several Join calls within a frame take different meshes and do
 * not overwrite each other.
 */
#include "engine/render/DynamicBatching.h"

#include "engine/render/Material.h"

namespace hw {

bool DynamicBatching::Joinable(const DrawItem& item) {
    // A mesh of rigid parts keeps its part indices for the GPU: it draws as it is.
    return item.Joinable && item.Geometry && item.Surface && item.Geometry->Positions.size() <= MaxVertices &&
           item.Geometry->Parts.empty() && item.Geometry->IsValid();
}

Mesh& DynamicBatching::NextMesh() {
    // The pool holds pointers, so meshes already handed out stay where they are when the vector
    // grows.
    if (_used == _meshes.size()) _meshes.push_back(std::make_unique<Mesh>());
    Mesh& mesh = *_meshes[_used++];
    // The arrays keep their room from frame to frame.
    mesh.Positions.clear();
    mesh.Normals.clear();
    mesh.Uvs.clear();
    mesh.Colors.clear();
    mesh.Indices.clear();
    return mesh;
}

void DynamicBatching::Join(std::vector<DrawItem>& items, bool anySurface) {
    auto sameGroup = [&](const DrawItem& a, const DrawItem& b) {
        return anySurface || (a.Surface == b.Surface && a.ReceiveShadows == b.ReceiveShadows);
    };
    // Which group each item falls in (-1: draws alone), the groups in order of first member.
    std::vector<int> group(items.size(), -1);
    std::vector<size_t> firsts, sizes;
    // Surfaces X, Y, X give groups 0, 1, 0 with sizes 2 and 1: the result is the joined X, then Y
    // as it was.
    for (size_t i = 0; i < items.size(); ++i) {
        if (!Joinable(items[i])) continue;
        size_t g = 0;
        while (g < firsts.size() && !sameGroup(items[firsts[g]], items[i])) ++g;
        if (g == firsts.size()) {
            firsts.push_back(i);
            sizes.push_back(0);
        }
        group[i] = static_cast<int>(g);
        ++sizes[g];
    }
    if (firsts.empty()) return;

    std::vector<Mesh*> meshes(firsts.size(), nullptr);
    std::vector<DrawItem> joined(firsts.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const int g = group[i];
        if (g < 0 || sizes[static_cast<size_t>(g)] < 2) continue;
        DrawItem& out = joined[static_cast<size_t>(g)];
        if (!meshes[static_cast<size_t>(g)]) {
            meshes[static_cast<size_t>(g)] = &NextMesh();
            out = items[i];
            // Append has already placed the vertices in the world, so a model matrix here would
            // move them twice.
            out.Model = Mat4::Identity();
            out.WorldBounds = Aabb{};
        }
        meshes[static_cast<size_t>(g)]->Append(*items[i].Geometry, items[i].Model, items[i].Range);
        out.WorldBounds.Encapsulate(items[i].WorldBounds);
    }
    std::vector<DrawItem> result;
    result.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const int g = group[i];
        if (g < 0 || sizes[static_cast<size_t>(g)] < 2) {
            result.push_back(items[i]);
        } else if (firsts[static_cast<size_t>(g)] == i) {
            DrawItem& out = joined[static_cast<size_t>(g)];
            out.Geometry = meshes[static_cast<size_t>(g)];
            out.Range = {0, static_cast<uint32_t>(meshes[static_cast<size_t>(g)]->Indices.size())};
            // Keeps a later Join over the same list from copying this mesh again.
            out.Joinable = false;
            result.push_back(out);
        }
    }
    items.swap(result);
}

}  // namespace hw
