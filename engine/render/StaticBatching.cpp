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

    for (MeshRenderer* r : candidates) {
        const hw::Mesh& mesh = *r->Mesh();
        Mat4 toWorld = Mat4::Of(r->transform());
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            std::shared_ptr<Material> material = r->MaterialForSubMesh(s);
            if (!material) continue;
            StaticBatch::Group& g = groupFor(material, r->CastShadows, r->ReceiveShadows);
            SubMesh range = g.Mesh->Append(mesh, toWorld, mesh.GetSubMesh(s));
            g.Members.push_back({Ref<MeshRenderer>(r), range.Start, range.Count});
            g.WorldBounds.Encapsulate(r->WorldBounds());
        }
        r->_batch = batch;
    }
    return static_cast<int>(candidates.size());
}

}  // namespace hw
