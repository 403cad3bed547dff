#include "engine/render/StaticBatching.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"

namespace hw {

namespace {

// A room built again combines the same meshes at the same places: the merged mesh (and its
// GPU buffers) of the last few combinings is kept and handed out again. The key is every
// part in merged order: its mesh (held here, so no other mesh can take its address), that
// mesh's version, the sub-mesh and the world matrix, bit for bit.
struct KeptCombining {
    std::vector<std::shared_ptr<const Mesh>> sources;
    std::vector<uint32_t> key;
    std::shared_ptr<Mesh> merged;
    uint64_t mergedVersion = 0;
    std::vector<SubMesh> ranges;  // each part's, in merged order
    std::vector<Aabb> groupBounds;
};
constexpr size_t KeptCombinings = 8;

std::deque<KeptCombining>& Kept() {
    static auto* s_kept = new std::deque<KeptCombining>();
    return *s_kept;
}

void PushWord(std::vector<uint32_t>& key, uint64_t word) {
    key.push_back(static_cast<uint32_t>(word));
    key.push_back(static_cast<uint32_t>(word >> 32));
}

}  // namespace

void StaticBatching::DropKept() { Kept().clear(); }

int StaticBatching::Combine(GameObject& root) { return Combine(root, {}); }

int StaticBatching::Combine(GameObject& root, const std::vector<GameObject*>& alsoUnder) {
    std::vector<MeshRenderer*> candidates;
    std::vector<MeshRenderer*> found = root.GetComponentsInChildren<MeshRenderer>(true);
    std::vector<MeshRenderer*> named;  // sorted: a hierarchy named twice counts once
    for (GameObject* other : alsoUnder)
        if (other && other != &root) {
            if (named.empty()) {
                named = found;
                std::sort(named.begin(), named.end());
            }
            for (MeshRenderer* r : other->GetComponentsInChildren<MeshRenderer>(true)) {
                auto at = std::lower_bound(named.begin(), named.end(), r);
                if (at != named.end() && *at == r) continue;
                named.insert(at, r);
                found.push_back(r);
            }
        }
    candidates.reserve(found.size());
    for (MeshRenderer* r : found)
        if (r->gameObject().IsStatic() && !r->Batch() && r->Mesh() && !r->Materials().empty() &&
            r->Mesh()->IsValid() && !r->Mesh()->Indices.empty())
            candidates.push_back(r);
    if (candidates.empty()) return 0;

    StaticBatch* batch = root.GetComponent<StaticBatch>();
    if (!batch) batch = root.AddComponent<StaticBatch>();

    // The groups of this combining, by material and shadow flags, each member's sub-mesh once.
    struct Part {
        MeshRenderer* renderer;
        int subMesh;
        size_t group;
        Mat4 world;
    };
    std::vector<StaticBatch::Group> groups;
    std::vector<size_t> vertices, indices, members;
    std::vector<Part> parts;
    parts.reserve(candidates.size());
    for (MeshRenderer* r : candidates) {
        const hw::Mesh& mesh = *r->Mesh();
        bool placed = false;
        Mat4 world;
        for (int s = 0; s < mesh.SubMeshCount(); ++s) {
            std::shared_ptr<Material> material = r->MaterialForSubMesh(s);
            if (!material) continue;
            size_t g = 0;
            while (g < groups.size() && !(groups[g].Material == material && groups[g].CastShadows == r->CastShadows &&
                                          groups[g].ReceiveShadows == r->ReceiveShadows))
                ++g;
            if (g == groups.size()) {
                StaticBatch::Group group;
                group.Material = std::move(material);
                group.CastShadows = r->CastShadows;
                group.ReceiveShadows = r->ReceiveShadows;
                groups.push_back(std::move(group));
                vertices.push_back(0);
                indices.push_back(0);
                members.push_back(0);
            }
            vertices[g] += mesh.Positions.size();
            indices[g] += mesh.GetSubMesh(s).Count;
            ++members[g];
            if (!placed) {
                world = Mat4::Of(r->transform());  // once per renderer, for the key and the merge
                placed = true;
            }
            parts.push_back({r, s, g, world});
        }
    }
    // One mesh holds every group, a group's triangles side by side and the groups that cast
    // shadows first: the shadow pass draws all of them in one call, the surfaces one per group.
    std::vector<size_t> order(groups.size());
    for (size_t g = 0; g < order.size(); ++g) order[g] = g;
    std::stable_partition(order.begin(), order.end(), [&](size_t g) { return groups[g].CastShadows; });
    // The parts in merged order (by group in that order, then as found), and the key they make.
    std::vector<size_t> firstOf(groups.size());
    for (size_t i = 0, at = 0; i < order.size(); ++i) {
        firstOf[order[i]] = at;
        at += members[order[i]];
    }
    std::vector<const Part*> merging(parts.size());
    {
        std::vector<size_t> next = firstOf;
        for (const Part& part : parts) merging[next[part.group]++] = &part;
    }
    std::vector<uint32_t> key;
    key.reserve(parts.size() * 21 + order.size());
    {
        size_t at = 0;
        for (size_t g : order) {
            key.push_back(0xFFFFFFFFu);  // a group starts
            for (size_t end = at + members[g]; at < end; ++at) {
                const Part& part = *merging[at];
                const hw::Mesh* mesh = part.renderer->Mesh().get();
                PushWord(key, reinterpret_cast<uintptr_t>(mesh));
                PushWord(key, mesh->Version());
                key.push_back(static_cast<uint32_t>(part.subMesh));
                for (int r = 0; r < 4; ++r)
                    for (int c = 0; c < 4; ++c) {
                        float f = part.world.At(r, c);
                        uint32_t bits;
                        std::memcpy(&bits, &f, sizeof bits);
                        key.push_back(bits);
                    }
            }
        }
    }
    std::deque<KeptCombining>& kept = Kept();
    auto hit = std::find_if(kept.begin(), kept.end(), [&](const KeptCombining& k) {
        return k.key == key && k.merged->Version() == k.mergedVersion;
    });
    if (hit != kept.end()) {
        if (hit != kept.begin()) {
            KeptCombining moved = std::move(*hit);
            kept.erase(hit);
            kept.push_front(std::move(moved));
        }
    } else {
        KeptCombining made;
        made.key = std::move(key);
        made.merged = std::make_shared<hw::Mesh>();
        hw::Mesh& merged = *made.merged;
        size_t allVertices = 0, allIndices = 0;
        for (size_t g = 0; g < groups.size(); ++g) {
            allVertices += vertices[g];
            allIndices += indices[g];
        }
        merged.Positions.reserve(allVertices);
        merged.Normals.reserve(allVertices);
        merged.Uvs.reserve(allVertices);
        merged.Indices.reserve(allIndices);
        made.ranges.reserve(merging.size());
        size_t at = 0;
        for (size_t g : order) {
            Aabb bounds;
            for (size_t end = at + members[g]; at < end; ++at) {
                const Part* part = merging[at];
                const hw::Mesh& mesh = *part->renderer->Mesh();
                made.ranges.push_back(merged.Append(mesh, part->world, mesh.GetSubMesh(part->subMesh)));
                bounds.Encapsulate(part->renderer->WorldBounds());
            }
            made.groupBounds.push_back(bounds);
        }
        for (const Part* part : merging) made.sources.push_back(part->renderer->Mesh());
        made.mergedVersion = merged.Version();
        kept.push_front(std::move(made));
        if (kept.size() > KeptCombinings) kept.pop_back();
    }
    const KeptCombining& combining = kept.front();
    size_t at = 0, groupAt = 0;
    for (size_t g : order) {
        StaticBatch::Group& group = groups[g];
        group.Mesh = combining.merged;
        group.WorldBounds = combining.groupBounds[groupAt++];
        group.Range = {combining.ranges[at].Start, 0};  // every group has a part
        group.Members.reserve(members[g]);
        for (size_t end = at + members[g]; at < end; ++at) {
            SubMesh range = combining.ranges[at];
            group.Members.push_back({Ref<MeshRenderer>(merging[at]->renderer), range.Start, range.Count});
            group.Range.Count += range.Count;
        }
    }
    for (size_t g : order) batch->_groups.push_back(std::move(groups[g]));
    for (MeshRenderer* r : candidates) r->_batch = batch;
    return static_cast<int>(candidates.size());
}

}  // namespace hw
