/*
 * Keeps triangle geometry in CPU arrays and uploads a copy to OpenGL when a draw first needs it.
 * The GPU copy and the cached validity are each tagged with the version they were made from, so
 * code that edits the arrays directly has to call MarkChanged for the edit to be seen. Append is
 * the core of all joining: Merge and DynamicBatching both place vertices through it. Validate
 * guards the paths that index the arrays, and BindForDraw refuses to upload a mesh that fails it.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"

namespace hw {

Mesh::~Mesh() { ReleaseGpu(); }

// GPU handles are not copied: two meshes holding the same buffer names would each delete them.
Mesh::Mesh(const Mesh& other)
    : Positions(other.Positions),
      Normals(other.Normals),
      Uvs(other.Uvs),
      Colors(other.Colors),
      Parts(other.Parts),
      Indices(other.Indices),
      SubMeshes(other.SubMeshes) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    Positions = other.Positions;
    Normals = other.Normals;
    Uvs = other.Uvs;
    Colors = other.Colors;
    Parts = other.Parts;
    Indices = other.Indices;
    SubMeshes = other.SubMeshes;
    // The buffers stay with this mesh until BindForDraw finds them out of date and replaces them.
    MarkChanged();
    return *this;
}

int Mesh::SubMeshCount() const { return SubMeshes.empty() ? 1 : static_cast<int>(SubMeshes.size()); }

SubMesh Mesh::GetSubMesh(int index) const {
    // Without a sub-mesh table the whole index list is the one sub-mesh, whatever index is asked
    // for: 36 indices give {0, 36}.
    if (SubMeshes.empty()) return {0, static_cast<uint32_t>(Indices.size())};
    if (index < 0 || index >= static_cast<int>(SubMeshes.size())) return {};
    return SubMeshes[static_cast<size_t>(index)];
}

// Walks all positions on each call unless the bounds were fixed.
Aabb Mesh::LocalBounds() const {
    if (_boundsFixed) return _bounds;
    Aabb b;
    for (const Vec3& p : Positions) b.Encapsulate(p);
    return b;
}

void Mesh::RecalculateNormals() {
    // Sized before the check, because old normals of another length would make Validate fail.
    Normals.assign(Positions.size(), Vec3::Zero());
    if (!Validate().empty()) return;
    for (size_t i = 0; i + 2 < Indices.size(); i += 3) {
        uint32_t a = Indices[i], b = Indices[i + 1], c = Indices[i + 2];
        // Area-weighted: the unnormalised cross product.
        Vec3 n = Vec3::Cross(Positions[b] - Positions[a], Positions[c] - Positions[a]);
        // A larger triangle pulls harder on shared vertices: legs of 2 and 2 at a right angle add
        // a vector of length 4, legs of 1 and 1 add length 1.
        Normals[a] += n;
        Normals[b] += n;
        Normals[c] += n;
    }
    for (Vec3& n : Normals) n = n.Normalized();
    MarkChanged();
}

// Returns the first problem found, or an empty string. The optional arrays may be empty, but
// otherwise need one entry per vertex.
std::string Mesh::Validate() const {
    if (!Normals.empty() && Normals.size() != Positions.size()) return "normals do not match the positions";
    if (!Uvs.empty() && Uvs.size() != Positions.size()) return "uvs do not match the positions";
    if (!Colors.empty() && Colors.size() != Positions.size()) return "colors do not match the positions";
    if (!Parts.empty() && Parts.size() != Positions.size()) return "parts do not match the positions";
    if (Indices.size() % 3 != 0) return "the index count is not a multiple of 3";
    for (uint32_t i : Indices)
        if (i >= Positions.size()) return "index " + std::to_string(i) + " is past the last vertex";
    // Added in 64 bits, since in 32 bits a start of 4294967295 plus a count of 3 would wrap to 2
    // and pass.
    for (const SubMesh& s : SubMeshes)
        if (static_cast<uint64_t>(s.Start) + s.Count > Indices.size() || s.Count % 3 != 0)
            return "a sub-mesh lies outside the indices";
    return {};
}

// Walks the indices once per version, which keeps the per-frame test in DynamicBatching::Joinable
// cheap.
bool Mesh::IsValid() const {
    if (_checkedVersion != _version) {
        _checkedVersion = _version;
        _checkedValid = Validate().empty();
    }
    return _checkedValid;
}

// Adds the source's vertices and the triangles of the given range, and returns where those landed
// in this mesh's indices. All source vertices are copied even when the range uses few of them. The
// source must be valid and the range inside its indices, as nothing is checked here; SubMeshes is
// left to the caller.
SubMesh Mesh::Append(const Mesh& source, const Mat4& transform, SubMesh range) {
    // Normals go through the inverse transpose; a mirroring transform flips the winding. A
    // transform that only turns keeps normals as they are in length: that inverse transpose is
    // the transform itself, and nothing needs renormalising.
    const Mat4& m = transform;
    bool mirrored = transform.Determinant3x3() < 0.0f;
    const Vec3 cx{m.At(0, 0), m.At(1, 0), m.At(2, 0)}, cy{m.At(0, 1), m.At(1, 1), m.At(2, 1)}, cz{m.At(0, 2), m.At(1, 2), m.At(2, 2)};
    auto near = [](float a, float b) { return std::fabs(a - b) < 1e-5f; };
    // Unit-length, perpendicular columns mean a turn, possibly with a mirror, which the winding
    // swap handles. A uniform scale of 2 gives squared lengths of 4 and takes the longer way.
    const bool turnsOnly = near(cx.SqrLength(), 1) && near(cy.SqrLength(), 1) && near(cz.SqrLength(), 1) &&
                           near(Vec3::Dot(cx, cy), 0) && near(Vec3::Dot(cy, cz), 0) && near(Vec3::Dot(cz, cx), 0);
    // Row r of the normal matrix, as (n . row).
    Vec3 rows[3];
    if (turnsOnly) {
        rows[0] = {m.At(0, 0), m.At(0, 1), m.At(0, 2)};
        rows[1] = {m.At(1, 0), m.At(1, 1), m.At(1, 2)};
        rows[2] = {m.At(2, 0), m.At(2, 1), m.At(2, 2)};
    } else {
        Mat4 inverse = transform.Inverse();
        // Reading column r of the inverse as row r does the transposing. Under scale (2, 1, 1) the
        // normal (1, 1, 0) becomes (0.5, 1, 0), still perpendicular to the stretched edge (2, -1,
        // 0).
        for (int r = 0; r < 3; ++r) rows[r] = {inverse.At(0, r), inverse.At(1, r), inverse.At(2, r)};
    }
    uint32_t base = static_cast<uint32_t>(Positions.size());
    // The arrays grow once; each vertex is written in place (static batching copies thousands).
    // Colours and parts are kept when either side has them; the other side gets the defaults.
    const size_t count = source.Positions.size();
    const bool colors = !Colors.empty() || !source.Colors.empty();
    const bool parts = !Parts.empty() || !source.Parts.empty();
    // Fills in defaults for vertices added before any colours arrived, so that the pushes below
    // line up with the positions. Alpha 0 adds no glow.
    if (colors) Colors.resize(base, Color(1, 1, 1, 0));
    if (parts) Parts.resize(base, 0);
    Positions.resize(base + count);
    Normals.resize(base + count);
    Uvs.resize(base + count);
    for (size_t i = 0; i < count; ++i) {
        const Vec3& p = source.Positions[i];
        Positions[base + i] = {m.At(0, 0) * p.x + m.At(0, 1) * p.y + m.At(0, 2) * p.z + m.At(0, 3),
                               m.At(1, 0) * p.x + m.At(1, 1) * p.y + m.At(1, 2) * p.z + m.At(1, 3),
                               m.At(2, 0) * p.x + m.At(2, 1) * p.y + m.At(2, 2) * p.z + m.At(2, 3)};
        Vec3 n = source.Normals.empty() ? Vec3::Up() : source.Normals[i];
        Vec3 t{Vec3::Dot(rows[0], n), Vec3::Dot(rows[1], n), Vec3::Dot(rows[2], n)};
        Normals[base + i] = turnsOnly ? t : t.Normalized();
        Uvs[base + i] = source.Uvs.empty() ? Vec2{} : source.Uvs[i];
        if (colors) Colors.push_back(source.Colors.empty() ? Color(1, 1, 1, 0) : source.Colors[i]);
        if (parts) Parts.push_back(source.Parts.empty() ? 0 : source.Parts[i]);
    }
    uint32_t start = static_cast<uint32_t>(Indices.size());
    // Whole triangles count: a range of 7 indices yields 2, and the loop stops at the same point.
    const uint32_t triangles = range.Count / 3;
    Indices.resize(start + triangles * 3);
    uint32_t* out = Indices.data() + start;
    for (uint32_t k = range.Start; k + 2 < range.Start + range.Count; k += 3, out += 3) {
        uint32_t a = source.Indices[k], b = source.Indices[k + 1], c = source.Indices[k + 2];
        if (mirrored) std::swap(b, c);
        // Source indices start at 0, so they move past the vertices already here: with 100
        // present, index 2 becomes 102.
        out[0] = base + a;
        out[1] = base + b;
        out[2] = base + c;
    }
    MarkChanged();
    return {start, static_cast<uint32_t>(Indices.size()) - start};
}

std::shared_ptr<Mesh> Mesh::Merge(const std::vector<Part>& parts, bool keepSubMeshes) {
    auto out = std::make_shared<Mesh>();
    for (const Part& part : parts) {
        if (!part.Source) continue;
        const Mesh& src = *part.Source;
        // Append indexes without checks, so a broken part is dropped here and the others still
        // merge.
        if (std::string why = src.Validate(); !why.empty()) {
            Log::Error("Mesh::Merge: skipping an invalid part: " + why);
            continue;
        }
        if (!keepSubMeshes) {
            out->Append(src, part.Transform, {0, static_cast<uint32_t>(src.Indices.size())});
            continue;
        }
        // Each sub-mesh becomes its own slot (its vertices are copied once per slot).
        for (int i = 0; i < src.SubMeshCount(); ++i)
            out->SubMeshes.push_back(out->Append(src, part.Transform, src.GetSubMesh(i)));
    }
    return out;
}

void Mesh::ReleaseGpu() const {
    // Buffers of a context that is gone went with it.
    if (_gpuContext != 0 && _gpuContext == GlContext::Current()) {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(1, &_vbo);
        glDeleteBuffers(1, &_ibo);
    }
    // Forgetting the names and the context makes the next BindForDraw build a new copy.
    _vao = _vbo = _ibo = 0;
    _gpuContext = 0;
    _gpuVersion = 0;
    _gpuValid = false;
}

// Returns true with the vertex array bound and ready to draw; false means there is nothing to draw
// or no context.
bool Mesh::BindForDraw() const {
    uint64_t context = GlContext::Current();
    if (context == 0) return false;
    if (_gpuContext != context || _gpuVersion != _version) {
        ReleaseGpu();
        // Recorded before the check, so an invalid mesh is logged once per version and context
        // instead of at each draw.
        _gpuContext = context;
        _gpuVersion = _version;
        if (std::string why = Validate(); !why.empty()) {
            Log::Error("Mesh not drawn: " + why);
            return false;
        }
        // Position 3, normal 3, uv 2, colour 4 and part 1. The attribute offsets below, 0, 3, 6, 8
        // and 12 floats, must follow this order, as must the shader's inputs 0 to 4.
        constexpr int floats = 13;
        std::vector<float> vertices;
        vertices.reserve(Positions.size() * floats);
        for (size_t i = 0; i < Positions.size(); ++i) {
            Vec3 n = Normals.empty() ? Vec3::Up() : Normals[i];
            Vec2 uv = Uvs.empty() ? Vec2{} : Uvs[i];
            Color c = Colors.empty() ? Color(1, 1, 1, 0) : Colors[i];
            float part = Parts.empty() ? 0.0f : static_cast<float>(Parts[i]);
            vertices.insert(vertices.end(), {Positions[i].x, Positions[i].y, Positions[i].z, n.x, n.y, n.z, uv.x, uv.y,
                                             c.r, c.g, c.b, c.a, part});
        }
        glGenVertexArrays(1, &_vao);
        glBindVertexArray(_vao);
        glGenBuffers(1, &_vbo);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &_ibo);
        // The vertex array remembers this binding, so it has to be bound first; later draws then
        // bind the vertex array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(Indices.size() * sizeof(uint32_t)),
                     Indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = floats * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12 * sizeof(float)));
        _gpuValid = true;
        return !Indices.empty();
    }
    // The copy is current here, but it may be the remembered failure of an invalid mesh.
    if (!_gpuValid || Indices.empty()) return false;
    glBindVertexArray(_vao);
    return true;
}

}  // namespace hw
