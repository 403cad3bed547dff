/*
 * Works out which index ranges of the merged meshes draw now, per group for surfaces and across
 * groups for shadows. Both rest on the members' state at the call, so nothing needs updating when
 * one is hidden.
 */
#include "engine/render/StaticBatch.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace hw {

std::vector<SubMesh> StaticBatch::VisibleRuns(const Group& group) const {
    std::vector<SubMesh> runs;
    for (const Member& m : group.Members) {
        MeshRenderer* r = m.Renderer.Get();
        if (!r || r->Batch() != this || !r->IsActiveAndEnabled()) continue;
        // Ranges {0, 6} and {6, 3} become {0, 9}; a hidden member between two others leaves a gap
        // and starts a new run.
        if (!runs.empty() && runs.back().Start + runs.back().Count == m.Start)
            runs.back().Count += m.Count;
        else
            runs.push_back({m.Start, m.Count});
    }
    return runs;
}

std::vector<StaticBatch::ShadowRuns> StaticBatch::CastingRuns() const {
    std::vector<ShadowRuns> out;
    for (const Group& g : _groups) {
        if (!g.CastShadows || !g.Mesh) continue;
        // Only the last entry is compared, so groups sharing a mesh must be neighbours to share an
        // entry.
        if (out.empty() || out.back().Mesh != g.Mesh.get()) out.push_back({g.Mesh.get(), {}, {}});
        ShadowRuns& shadow = out.back();
        for (SubMesh run : VisibleRuns(g)) {
            if (!shadow.Runs.empty() && shadow.Runs.back().Start + shadow.Runs.back().Count == run.Start)
                shadow.Runs.back().Count += run.Count;
            else
                shadow.Runs.push_back(run);
        }
        // Covers the whole group, hidden members included, even when no run was added.
        shadow.WorldBounds.Encapsulate(g.WorldBounds);
    }
    return out;
}

void StaticBatch::OnDestroy() {
    // The members draw themselves again.
    for (Group& g : _groups)
        for (Member& m : g.Members)
            if (MeshRenderer* r = m.Renderer.Get(); r && r->Batch() == this) r->LeaveBatch();
    _groups.clear();
}

}  // namespace hw
