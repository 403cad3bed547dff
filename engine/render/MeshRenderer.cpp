/*
 * Holds what a renderer draws and works out from it which material a sub-mesh takes, the box it
 * fills in the world and where its parts stand. Setters for the mesh and materials drop the batch
 * pointer before they change anything; SetParts leaves it alone. Bounds and part matrices are not
 * cached here but follow the current transforms on each call.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Mat4.h"

namespace hw {

void MeshRenderer::SetMesh(std::shared_ptr<hw::Mesh> mesh) {
    LeaveBatch();
    _mesh = std::move(mesh);
}

std::shared_ptr<Material> MeshRenderer::Material() const {
    return _materials.empty() ? nullptr : _materials.front();
}

void MeshRenderer::SetMaterial(std::shared_ptr<hw::Material> material) {
    LeaveBatch();
    _materials.clear();
    // A null material leaves the list empty, so MaterialForSubMesh then returns null.
    if (material) _materials.push_back(std::move(material));
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<hw::Material>> materials) {
    LeaveBatch();
    _materials.assign(std::make_move_iterator(materials.begin()), std::make_move_iterator(materials.end()));
}

void MeshRenderer::SetMaterialAt(size_t index, std::shared_ptr<hw::Material> material) {
    if (index >= _materials.size()) {
        Log::Error("MeshRenderer on \"" + gameObject().Name() + "\" has " + std::to_string(_materials.size()) +
                   " materials; slot " + std::to_string(index) + " was not set");
        return;
    }
    // Comes after the range check, so a rejected index leaves the renderer in its batch.
    LeaveBatch();
    _materials[index] = std::move(material);
}

std::shared_ptr<Material> MeshRenderer::MaterialForSubMesh(int subMesh) const {
    if (_materials.empty()) return nullptr;
    // With two materials, sub-mesh 5 gets entry 1 and a negative index entry 0. The empty list
    // must be handled first, or size() - 1 would wrap.
    size_t i = std::min(static_cast<size_t>(std::max(subMesh, 0)), _materials.size() - 1);
    return _materials[i];
}

Aabb MeshRenderer::WorldBounds() const {
    Aabb out;
    if (!_mesh) return out;
    Aabb local = _mesh->LocalBounds();
    if (local.Empty()) return out;
    Mat4 m = Mat4::Of(transform());
    // The bits of i choose max or min per axis: 5 is (Max.x, Min.y, Max.z). Under rotation any
    // corner can be the outermost.
    for (int i = 0; i < 8; ++i)
        out.Encapsulate(m.MultiplyPoint3x4({i & 1 ? local.Max.x : local.Min.x, i & 2 ? local.Max.y : local.Min.y,
                                            i & 4 ? local.Max.z : local.Min.z}));
    return out;
}

void MeshRenderer::SetParts(const std::vector<GameObject*>& parts) {
    _parts.clear();
    if (parts.size() > static_cast<size_t>(MaxParts))
        Log::Error("MeshRenderer on \"" + gameObject().Name() + "\" takes " + std::to_string(MaxParts) + " parts, not " +
                   std::to_string(parts.size()));
    for (size_t i = 0; i < parts.size() && i < static_cast<size_t>(MaxParts); ++i) _parts.emplace_back(parts[i]);
}

void MeshRenderer::PartMatrices(std::vector<Mat4>& out) const {
    Mat4 toLocal = Mat4::Of(transform()).Inverse();
    for (const Ref<GameObject>& part : _parts) {
        // A hidden part still takes its slot, or later parts would get the wrong matrix. The zero
        // matrix collapses its vertices to a point.
        if (!part || !part->ActiveInHierarchy()) {
            Mat4 hidden;
            for (float& v : hidden.M) v = 0;
            out.push_back(hidden);
            continue;
        }
        out.push_back(toLocal * Mat4::Of(part->transform()));
    }
}

void MeshRenderer::LeaveBatch() { _batch = nullptr; }

}  // namespace hw
