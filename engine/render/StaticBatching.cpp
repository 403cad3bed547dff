#include "engine/render/StaticBatching.h"

#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"

namespace hw {

int StaticBatching::Combine(GameObject& root) {
    std::vector<MeshRenderer*> candidates;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true))
        if (r->gameObject().IsStatic() && !r->Batch() && r->Mesh() && !r->Materials().empty() &&
            r->Mesh()->Validate().empty() && !r->Mesh()->Indices.empty())
            candidates.push_back(r);
    if (candidates.empty()) return 0;

    StaticBatch* batch = root.GetComponent<StaticBatch>();
    if (!batch) batch = root.AddComponent<StaticBatch>();
    auto groupFor = [&](const std::shared_ptr<Material>& material, bool cast, bool receive) -> StaticBatch::Group& {
        for (StaticBatch::Group& g : batch->_groups)
            if (g.Material == material && g.CastShadows == cast && g.ReceiveShadows == receive) return g;
        StaticBatch::Group g;
        g.Material = material;
        g.CastShadows = cast;
        g.ReceiveShadows = receive;
        g.Mesh = std::make_shared<hw::Mesh>();
        batch->_groups.push_back(std::move(g));
        return batch->_groups.back();
    };

    // Every group's room is made first, so that appending the members copies each vertex once.
    struct Sizes {
        size_t vertices = 0, indices = 0, members = 0;
    };
    std::vector<Sizes> sizes;
    for (MeshRenderer* r : candidates) {
        const hw::Mesh& mesh = *r->Mesh();
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            std::shared_ptr<Material> material = r->MaterialForSubMesh(s);
            if (!material) continue;
            const auto g = static_cast<size_t>(&groupFor(material, r->CastShadows, r->ReceiveShadows) - batch->_groups.data());
            if (g >= sizes.size()) sizes.resize(g + 1);
            sizes[g].vertices += mesh.Positions.size();
            sizes[g].indices += mesh.GetSubMesh(s).Count;
            ++sizes[g].members;
        }
    }
    for (size_t g = 0; g < sizes.size(); ++g) {
        hw::Mesh& merged = *batch->_groups[g].Mesh;
        merged.Positions.reserve(merged.Positions.size() + sizes[g].vertices);
        merged.Normals.reserve(merged.Normals.size() + sizes[g].vertices);
        merged.Uvs.reserve(merged.Uvs.size() + sizes[g].vertices);
        merged.Indices.reserve(merged.Indices.size() + sizes[g].indices);
        batch->_groups[g].Members.reserve(batch->_groups[g].Members.size() + sizes[g].members);
    }

    for (MeshRenderer* r : candidates) {
        const hw::Mesh& mesh = *r->Mesh();
        Mat4 toWorld = Mat4::Of(r->transform());
        const Aabb bounds = r->WorldBounds();
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            std::shared_ptr<Material> material = r->MaterialForSubMesh(s);
            if (!material) continue;
            StaticBatch::Group& g = groupFor(material, r->CastShadows, r->ReceiveShadows);
            SubMesh range = g.Mesh->Append(mesh, toWorld, mesh.GetSubMesh(s));
            g.Members.push_back({Ref<MeshRenderer>(r), range.Start, range.Count});
            g.WorldBounds.Encapsulate(bounds);
        }
        r->_batch = batch;
    }
    return static_cast<int>(candidates.size());
}

}  // namespace hw
