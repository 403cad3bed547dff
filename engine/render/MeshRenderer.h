#pragma once
// Draws a mesh at its object's transform with a list of materials: material i draws
// sub-mesh i; sub-meshes past the end of the list use the last material.
//
// A mesh built of rigid parts (Mesh::Parts) is moved part by part: part i follows the object
// SetParts names at i, placed relative to the renderer's own object, and disappears while
// that object is inactive. Animating the part objects poses the mesh, and it still draws in one
// call per material.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Aabb.h"
#include "engine/render/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace hw {

class StaticBatch;

class MeshRenderer : public Component {
public:
    using IndexedAs = MeshRenderer;  // looked up every frame
    bool CastShadows = true;
    bool ReceiveShadows = true;

    void SetMesh(std::shared_ptr<hw::Mesh> mesh);
    const std::shared_ptr<hw::Mesh>& Mesh() const { return _mesh; }

    // The first material, or none.
    std::shared_ptr<hw::Material> Material() const;
    // The renderer shows `material` on every sub-mesh (the list becomes just this one).
    void SetMaterial(std::shared_ptr<hw::Material> material);
    // Most renderers have one material: the list takes its room from the small-block free lists.
    using MaterialList = SmallBlocks::Vector<std::shared_ptr<hw::Material>>;
    const MaterialList& Materials() const { return _materials; }
    void SetMaterials(std::vector<std::shared_ptr<hw::Material>> materials);
    // Replaces one entry; an index past the end is logged and ignored.
    void SetMaterialAt(size_t index, std::shared_ptr<hw::Material> material);
    // The material drawn on a sub-mesh (none when the list is empty).
    std::shared_ptr<hw::Material> MaterialForSubMesh(int subMesh) const;

    Aabb WorldBounds() const;

    static constexpr int MaxParts = 24;
    // Part i of the mesh follows parts[i]; more than MaxParts are logged and cut.
    void SetParts(const std::vector<GameObject*>& parts);
    const SmallBlocks::Vector<Ref<GameObject>>& Parts() const { return _parts; }
    // Where each part stands relative to this object now (all zero for a hidden part).
    void PartMatrices(std::vector<Mat4>& out) const;

    // Set while a static batch draws this renderer; changing the mesh or a material takes
    // it out of the batch, and it draws itself again.
    StaticBatch* Batch() const { return _batch; }

private:
    friend class StaticBatching;
    friend class StaticBatch;
    void LeaveBatch();

    std::shared_ptr<hw::Mesh> _mesh;
    MaterialList _materials;
    SmallBlocks::Vector<Ref<GameObject>> _parts;
    StaticBatch* _batch = nullptr;
};

}  // namespace hw
