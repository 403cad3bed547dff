#include "engine/render/StaticBatching.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"

namespace hw {

namespace {

// A room built again combines the same meshes at the same places: the merged mesh (and its
// GPU buffers) of the last few combinings is kept and handed out again. The key is every
// part in merged order: its mesh (held here, so no other mesh can take its address), that
// mesh's version, the sub-mesh and what its world matrix is worked out from, bit for bit:
// the local placement of its object and of every object above it. Equal placements give equal
// matrices, and reading them is much cheaper than multiplying them out.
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

// Position, rotation and scale as they are stored, bit for bit.
void PushPlacement(std::vector<uint32_t>& key, const Transform& transform) {
    const Vec3 position = transform.LocalPosition();
    const Quat rotation = transform.LocalRotation();
    const Vec3 scale = transform.LocalScale();
    const float values[10] = {position.x, position.y, position.z, rotation.x, rotation.y,
                              rotation.z, rotation.w, scale.x,    scale.y,    scale.z};
    const size_t at = key.size();
    key.resize(at + 10);
    std::memcpy(key.data() + at, values, sizeof values);
}

// Stands for the chain above a part when it is the one above the part before it.
constexpr uint32_t SameChainAsBefore = 0xFFFFFFFFu;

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
    };
    std::vector<StaticBatch::Group> groups;
    std::vector<size_t> vertices, indices, members;
    std::vector<Part> parts;
    parts.reserve(candidates.size());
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
            parts.push_back({r, s, g});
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
    // Each part: mesh, version, sub-mesh, its own placement, then how many objects are above it
    // and their placements (or SameChainAsBefore). A mesh address is never all ones, so a group's
    // start cannot be taken for a part.
    std::vector<uint32_t> key;
    key.reserve(parts.size() * 32 + order.size());
    {
        size_t at = 0;
        const Transform* chainBefore = nullptr;
        for (size_t g : order) {
            key.push_back(0xFFFFFFFFu);  // a group starts
            for (size_t end = at + members[g]; at < end; ++at) {
                const Part& part = *merging[at];
                const hw::Mesh* mesh = part.renderer->Mesh().get();
                PushWord(key, reinterpret_cast<uintptr_t>(mesh));
                PushWord(key, mesh->Version());
                key.push_back(static_cast<uint32_t>(part.subMesh));
                const Transform& transform = part.renderer->transform();
                PushPlacement(key, transform);
                const Transform* above = transform.Parent();
                if (above && above == chainBefore) {
                    key.push_back(SameChainAsBefore);
                    continue;
                }
                chainBefore = above;
                const size_t countAt = key.size();
                key.push_back(0);
                for (; above; above = above->Parent()) {
                    PushPlacement(key, *above);
                    ++key[countAt];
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
                const Mat4 world = Mat4::Of(part->renderer->transform());
                made.ranges.push_back(merged.Append(mesh, world, mesh.GetSubMesh(part->subMesh)));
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
