#pragma once
// A polyline through world points drawn as a strip of camera-facing quads. The texture's u
// runs 0..1 along the whole line and v 0..1 across it.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace hw {

class LineRenderer : public Component {
public:
    using IndexedAs = LineRenderer;  // looked up every frame
    float Width = 0.1f;

    // Fewer than two points draws nothing.
    void SetPositions(std::vector<Vec3> positions) { _positions = std::move(positions); }
    // An index past the end is logged and ignored.
    void SetPosition(size_t index, const Vec3& position);
    const std::vector<Vec3>& Positions() const { return _positions; }

    std::shared_ptr<hw::Material> Material() const { return _material; }
    void SetMaterial(std::shared_ptr<hw::Material> material) { _material = std::move(material); }

    // The strip as seen from `cameraPosition`, rebuilt into the same mesh on every call.
    std::shared_ptr<hw::Mesh> BuildMesh(const Vec3& cameraPosition);

private:
    std::vector<Vec3> _positions;
    std::shared_ptr<hw::Material> _material;
    std::shared_ptr<hw::Mesh> _mesh;
};

}  // namespace hw
