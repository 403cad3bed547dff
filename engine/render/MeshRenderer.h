#pragma once
// Draws a mesh at its object's transform with a list of materials: material i draws
// sub-mesh i; sub-meshes past the end of the list use the last material.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Aabb.h"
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
    const std::vector<std::shared_ptr<hw::Material>>& Materials() const { return _materials; }
    void SetMaterials(std::vector<std::shared_ptr<hw::Material>> materials);
    // Replaces one entry; an index past the end is logged and ignored.
    void SetMaterialAt(size_t index, std::shared_ptr<hw::Material> material);
    // The material drawn on a sub-mesh (none when the list is empty).
    std::shared_ptr<hw::Material> MaterialForSubMesh(int subMesh) const;

    Aabb WorldBounds() const;

    // Set while a static batch draws this renderer; changing the mesh or a material takes
    // it out of the batch, and it draws itself again.
    StaticBatch* Batch() const { return _batch; }

private:
    friend class StaticBatching;
    friend class StaticBatch;
    void LeaveBatch();

    std::shared_ptr<hw::Mesh> _mesh;
    std::vector<std::shared_ptr<hw::Material>> _materials;
    StaticBatch* _batch = nullptr;
};

}  // namespace hw
