#include "engine/render/StaticBatching.h"

#include <algorithm>
#include <tuple>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"

namespace hw {

int StaticBatching::Combine(GameObject& root) { return Combine(root, {}); }

int StaticBatching::Combine(GameObject& root, const std::vector<GameObject*>& alsoUnder) {
    std::vector<MeshRenderer*> candidates;
    std::vector<MeshRenderer*> found = root.GetComponentsInChildren<MeshRenderer>(true);
    for (GameObject* other : alsoUnder)
        if (other && other != &root)
            for (MeshRenderer* r : other->GetComponentsInChildren<MeshRenderer>(true)) found.push_back(r);
    std::unordered_set<MeshRenderer*> seen;  // a hierarchy named twice counts once
    for (MeshRenderer* r : found)
        if (r->gameObject().IsStatic() && !r->Batch() && r->Mesh() && !r->Materials().empty() &&
            r->Mesh()->IsValid() && !r->Mesh()->Indices.empty() && seen.insert(r).second)
            candidates.push_back(r);
    if (candidates.empty()) return 0;

    StaticBatch* batch = root.GetComponent<StaticBatch>();
    if (!batch) batch = root.AddComponent<StaticBatch>();

    // The groups of this combining, by material and shadow flags, each member's sub-mesh once.
    struct Part {
        MeshRenderer* renderer;
        int subMesh;
        size_t group;
    };
    std::vector<StaticBatch::Group> groups;
    std::vector<size_t> vertices, indices;
    std::vector<Part> parts;
    for (MeshRenderer* r : candidates) {
        const hw::Mesh& mesh = *r->Mesh();
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            std::shared_ptr<Material> material = r->MaterialForSubMesh(s);
            if (!material) continue;
            size_t g = 0;
            while (g < groups.size() && !(groups[g].Material == material && groups[g].CastShadows == r->CastShadows &&
                                          groups[g].ReceiveShadows == r->ReceiveShadows))
                ++g;
            if (g == groups.size()) {
                StaticBatch::Group group;
                group.Material = material;
                group.CastShadows = r->CastShadows;
                group.ReceiveShadows = r->ReceiveShadows;
                groups.push_back(std::move(group));
                vertices.push_back(0);
                indices.push_back(0);
            }
            vertices[g] += mesh.Positions.size();
            indices[g] += mesh.GetSubMesh(s).Count;
            parts.push_back({r, s, g});
        }
    }
    // One mesh holds every group, a group's triangles side by side and the groups that cast
    // shadows first: the shadow pass draws all of them in one call, the surfaces one per group.
    std::vector<size_t> order(groups.size());
    for (size_t g = 0; g < order.size(); ++g) order[g] = g;
    std::stable_partition(order.begin(), order.end(), [&](size_t g) { return groups[g].CastShadows; });
    auto merged = std::make_shared<hw::Mesh>();
    size_t allVertices = 0, allIndices = 0;
    for (size_t g = 0; g < groups.size(); ++g) {
        allVertices += vertices[g];
        allIndices += indices[g];
    }
    merged->Positions.reserve(allVertices);
    merged->Normals.reserve(allVertices);
    merged->Uvs.reserve(allVertices);
    merged->Indices.reserve(allIndices);
    for (size_t g : order) {
        StaticBatch::Group& group = groups[g];
        group.Mesh = merged;
        group.Range.Start = static_cast<uint32_t>(merged->Indices.size());
        for (const Part& part : parts) {
            if (part.group != g) continue;
            const hw::Mesh& mesh = *part.renderer->Mesh();
            SubMesh range = merged->Append(mesh, Mat4::Of(part.renderer->transform()), mesh.GetSubMesh(part.subMesh));
            group.Members.push_back({Ref<MeshRenderer>(part.renderer), range.Start, range.Count});
            group.WorldBounds.Encapsulate(part.renderer->WorldBounds());
        }
        group.Range.Count = static_cast<uint32_t>(merged->Indices.size()) - group.Range.Start;
    }
    for (size_t g : order) batch->_groups.push_back(std::move(groups[g]));
    for (MeshRenderer* r : candidates) r->_batch = batch;
    return static_cast<int>(candidates.size());
}

}  // namespace hw
