#pragma once
// Merged geometry of static renderers, made by StaticBatching::Combine and kept as a
// component on the root it combined. Each member keeps its own index range, so a member
// whose object is inactive (or that left the batch) is skipped and the rest still draws in
// as few calls as the gaps allow. Members are frozen where they stood when combined (static
// objects do not move); disabling the batch component hides all of them.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Aabb.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace hw {

class MeshRenderer;

class StaticBatch : public Component {
public:
    using IndexedAs = StaticBatch;  // looked up every frame
    struct Member {
        Ref<MeshRenderer> Renderer;
        uint32_t Start = 0;
        uint32_t Count = 0;
    };
    struct Group {
        std::shared_ptr<hw::Material> Material;
        bool CastShadows = true;
        bool ReceiveShadows = true;
        // World space; the groups of one combining share it, each in its own index range, those
        // that cast shadows first and side by side (see ShadowRuns).
        std::shared_ptr<hw::Mesh> Mesh;
        SubMesh Range;
        Aabb WorldBounds;
        std::vector<Member> Members;     // in index order, ranges back to back
    };

    const std::vector<Group>& Groups() const { return _groups; }
    // Index runs of a group's members that should draw now, adjacent runs joined.
    std::vector<SubMesh> VisibleRuns(const Group& group) const;
    // What casts shadows now, whatever the material: each mesh with its runs, adjacent runs of
    // different groups joined (the shadow pass needs no material, so one call per run).
    struct ShadowRuns {
        const hw::Mesh* Mesh = nullptr;
        std::vector<SubMesh> Runs;
        Aabb WorldBounds;
    };
    std::vector<ShadowRuns> CastingRuns() const;

protected:
    void OnDestroy() override;

private:
    friend class StaticBatching;
    std::vector<Group> _groups;
};

}  // namespace hw
