#pragma once
// Triangle meshes: positions, normals, uvs and indices, with optional sub-meshes (one per
// material slot). Meshes are shared between renderers through std::shared_ptr.
//
// Building and editing a mesh never touches OpenGL: the GPU copy is made lazily on the first
// draw, so headless runs keep meshes without a context. After editing the arrays of a mesh
// that may already be drawn, call MarkChanged().
//
// Winding: for every triangle (a, b, c), Cross(b - a, c - a) points out of the surface.
//
// Optional per-vertex data (empty, or one entry per position):
// - Colors: rgb tints the material's colour; a is the vertex's own glow (0 lit like the rest
//   of the surface, 1 shines by itself and feeds the renderer's glow).
// - Parts: the rigid part a vertex belongs to; a renderer with part transforms moves each
//   part by its own matrix (see MeshRenderer::SetParts), so a character built of parts is one
//   mesh and one draw per material.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Aabb.h"
#include "engine/render/Mat4.h"

namespace hw {

// A run of the index list drawn with one material slot.
struct SubMesh {
    uint32_t Start = 0;
    uint32_t Count = 0;
};

class Mesh {
public:
    std::vector<Vec3> Positions;
    std::vector<Vec3> Normals;
    std::vector<Vec2> Uvs;
    std::vector<Color> Colors;
    std::vector<uint8_t> Parts;
    std::vector<uint32_t> Indices;
    // Empty means one sub-mesh of every index.
    std::vector<SubMesh> SubMeshes;

    Mesh() = default;
    ~Mesh();
    // A copy shares nothing with the original, not even its GPU buffers.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    void MarkChanged() { ++_version; }
    uint64_t Version() const { return _version; }
    int SubMeshCount() const;
    SubMesh GetSubMesh(int index) const;
    Aabb LocalBounds() const;
    // Smooth normals from the triangles (shared vertices average their faces).
    void RecalculateNormals();
    // Empty string when the arrays agree and every index is in range; otherwise the reason.
    std::string Validate() const;
    // Validate() is empty; worked out once per change of the arrays (see MarkChanged).
    bool IsValid() const;

    // Primitives, centred on the origin unless said otherwise.
    static std::shared_ptr<Mesh> Box(const Vec3& size = Vec3::One());
    // In the xz plane, facing +y.
    static std::shared_ptr<Mesh> Plane(const Vec2& size = {10, 10}, int segments = 1);
    // In the xy plane, facing -z (towards a camera that looks along +z).
    static std::shared_ptr<Mesh> Quad(const Vec2& size = {1, 1});
    // Along y.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Along y; `height` includes both caps.
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                         int capRings = 6);
    // Base at y = -height / 2, tip at +height / 2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // A ramp filling the box of `size`: full height at +z, down to the floor at -z.
    static std::shared_ptr<Mesh> Wedge(const Vec3& size = Vec3::One());

    // The same primitives made once per set of parameters and shared by every caller after,
    // for renderers that never edit their mesh: editing one changes it everywhere (the builders
    // above give a mesh of one's own, copied from the same store).
    static std::shared_ptr<Mesh> SharedBox(const Vec3& size = Vec3::One());
    static std::shared_ptr<Mesh> SharedCylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> SharedSphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> SharedCapsule(float radius = 0.5f, float height = 2.0f, int segments = 24,
                                               int capRings = 6);

    struct Part {
        std::shared_ptr<const Mesh> Source;
        Mat4 Transform;
    };
    // One mesh of every part placed by its transform. With keepSubMeshes each part's
    // sub-meshes stay separate slots in order; otherwise the result is one sub-mesh.
    // Invalid parts are logged and left out.
    static std::shared_ptr<Mesh> Merge(const std::vector<Part>& parts, bool keepSubMeshes = false);
    // Appends the vertices of `source` placed by `transform` and the triangles of its index
    // run `range`; returns the run the triangles took here. `source` must be valid.
    SubMesh Append(const Mesh& source, const Mat4& transform, SubMesh range);

    // Makes the GPU copy current and binds its vertex array. Needs a current GL context
    // (the renderer calls it); false when the mesh is invalid or empty.
    bool BindForDraw() const;

private:
    friend class MeshStore;
    void ReleaseGpu() const;

    uint64_t _version = 1;
    mutable uint64_t _gpuVersion = 0;
    mutable uint64_t _gpuContext = 0;
    mutable unsigned _vao = 0, _vbo = 0, _ibo = 0;
    mutable bool _gpuValid = false;
    mutable uint64_t _checkedVersion = 0;
    mutable bool _checkedValid = false;
    // The shared primitives are never edited: their bounds are worked out once (copies
    // work theirs out every time, as they may be edited).
    bool _boundsFixed = false;
    Aabb _bounds;
};

}  // namespace hw
