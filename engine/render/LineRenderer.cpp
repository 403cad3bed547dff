/*
 * Turns a list of world points into a ribbon that faces the given camera position. Each point
 * yields two vertices, half a width to either side, and each pair of neighbouring points is joined
 * by two triangles. The mesh object is made once and refilled on each call, so earlier holders of
 * the pointer see the new strip.
 */
#include "engine/render/LineRenderer.h"

#include <array>
#include <string>

#include "engine/core/Log.h"

namespace hw {

void LineRenderer::SetPosition(size_t index, const Vec3& position) {
    if (index >= _positions.size()) {
        Log::Error("LineRenderer has " + std::to_string(_positions.size()) + " points; point " + std::to_string(index) +
                   " was not set");
        return;
    }
    _positions[index] = position;
}

std::shared_ptr<Mesh> LineRenderer::BuildMesh(const Vec3& cameraPosition) {
    if (!_mesh) _mesh = std::make_shared<Mesh>();
    Mesh& m = *_mesh;
    m.Positions.clear();
    m.Normals.clear();
    m.Uvs.clear();
    m.Indices.clear();
    m.MarkChanged();
    const size_t n = _positions.size();
    if (n < 2) return _mesh;

    // The full length is needed first, so that u follows distance rather than point count: points
    // at 0, 1 and 3 get u = 0, 1/3 and 1.
    float total = 0;
    for (size_t i = 1; i < n; ++i) total += Vec3::Distance(_positions[i - 1], _positions[i]);
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0) along += Vec3::Distance(_positions[i - 1], _positions[i]);
        // The direction at a joint is the average of the two segments meeting there.
        Vec3 tangent = (_positions[std::min(i + 1, n - 1)] - _positions[i > 0 ? i - 1 : 0]).Normalized();
        Vec3 toCamera = (cameraPosition - _positions[i]).Normalized();
        Vec3 side = Vec3::Cross(tangent, toCamera).Normalized();
        // A line pointing at the camera has no sideways direction, so world up stands in, and for
        // a vertical line the x axis.
        if (side.SqrLength() < 1e-6f) side = Vec3::Cross(tangent, Vec3::Up()).Normalized();
        if (side.SqrLength() < 1e-6f) side = Vec3::Right();
        float u = total > 0 ? along / total : 0.0f;
        for (float s : {-1.0f, 1.0f}) {
            m.Positions.push_back(_positions[i] + side * (s * Width * 0.5f));
            m.Normals.push_back(toCamera);
            m.Uvs.push_back({u, s < 0 ? 0.0f : 1.0f});
        }
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        // Segment 1 uses vertices 2 to 5, sharing 2 and 3 with segment 0.
        uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        // Both triangles face the camera so that culling keeps them.
        for (auto [x, y, z] : {std::array<uint32_t, 3>{a, c, d}, std::array<uint32_t, 3>{a, d, b}}) {
            Vec3 normal = Vec3::Cross(m.Positions[y] - m.Positions[x], m.Positions[z] - m.Positions[x]);
            if (Vec3::Dot(normal, cameraPosition - m.Positions[x]) < 0) std::swap(y, z);
            m.Indices.insert(m.Indices.end(), {x, y, z});
        }
    }
    return _mesh;
}

}  // namespace hw
