// The procedural primitives of Mesh. Each is generated once per set of parameters and kept:
// the builders hand out copies, the Shared ones the kept mesh itself.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <map>

#include "engine/render/Mesh.h"

namespace hw {

namespace {

// Appends triangle (a, b, c) turned so that it faces along `outward`; slivers are dropped.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, const Vec3& outward) {
    // This vector is twice the triangle's area long, so the test below drops anything under 1e-7:
    // right-angled legs of 0.0003 give 9e-8 and go. The vertices themselves stay in the arrays.
    Vec3 n = Vec3::Cross(m.Positions[b] - m.Positions[a], m.Positions[c] - m.Positions[a]);
    if (n.SqrLength() < 1e-14f) return;
    // Lets callers list corners in either order round a face. MakeQuad's corners come out along
    // +z, for example, and are swapped here to face -z.
    if (Vec3::Dot(n, outward) < 0.0f) std::swap(b, c);
    m.Indices.insert(m.Indices.end(), {a, b, c});
}

// Grows the three arrays together, so that one index serves all of them, and returns that index.
uint32_t AddVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.Positions.push_back(p);
    m.Normals.push_back(n);
    m.Uvs.push_back(uv);
    return static_cast<uint32_t>(m.Positions.size() - 1);
}

// A flat quad p0..p3 (in order around its edge) with uvs (0,0) (1,0) (1,1) (0,1).
void AddQuad(Mesh& m, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& n) {
    // Each quad owns its four vertices: neighbouring faces keep separate normals and the edge
    // between them stays hard.
    uint32_t a = AddVertex(m, p0, n, {0, 0});
    uint32_t b = AddVertex(m, p1, n, {1, 0});
    uint32_t c = AddVertex(m, p2, n, {1, 1});
    uint32_t d = AddVertex(m, p3, n, {0, 1});
    AddTriangle(m, a, b, c, n);
    AddTriangle(m, a, c, d, n);
}

void AddTriangleFace(Mesh& m, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& n) {
    uint32_t a = AddVertex(m, p0, n, {0, 0});
    uint32_t b = AddVertex(m, p1, n, {1, 0});
    uint32_t c = AddVertex(m, p2, n, {0, 1});
    AddTriangle(m, a, b, c, n);
}

// One point of a profile turned about y: radius, height, and the normal's (radial, y) parts.
struct ProfilePoint {
    float Radius, Y, NormalRadial, NormalY;
};

// Sweeps the profile about y, one row of vertices per point, and joins neighbouring rows with two
// triangles per segment. Needs at least two points and one segment, as the uvs divide by rows - 1
// and by segments. A cylinder's side of 24 segments takes 2 x 25 vertices and 48 triangles.
void AddRevolution(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    uint32_t base = static_cast<uint32_t>(m.Positions.size());
    const int rows = static_cast<int>(profile.size());
    for (int k = 0; k < rows; ++k) {
        const ProfilePoint& p = profile[static_cast<size_t>(k)];
        // The last column stands where the first does but has u = 1 instead of 0. If they were
        // shared, the last segment would squeeze the whole texture in backwards.
        for (int s = 0; s <= segments; ++s) {
            float phi = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
            float sx = std::sin(phi), cz = std::cos(phi);
            AddVertex(m, {p.Radius * sx, p.Y, p.Radius * cz}, Vec3{p.NormalRadial * sx, p.NormalY, p.NormalRadial * cz}.Normalized(),
                      {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(k) / static_cast<float>(rows - 1)});
        }
    }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int k = 0; k + 1 < rows; ++k)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = base + static_cast<uint32_t>(k) * stride + static_cast<uint32_t>(s);
            uint32_t b = a + 1, c = a + stride, d = a + stride + 1;
            // The summed corner normals tell AddTriangle which side is out. Where a row shrinks to
            // a point (a sphere's pole, a cone's tip) two corners coincide, and the triangle
            // holding both is dropped as a sliver, which leaves a fan.
            Vec3 outward = m.Normals[a] + m.Normals[b] + m.Normals[c] + m.Normals[d];
            AddTriangle(m, a, b, d, outward);
            AddTriangle(m, a, d, c, outward);
        }
}

// A disc at height y facing up (+1) or down (-1).
void AddDisc(Mesh& m, float radius, float y, float facing, int segments) {
    Vec3 n{0, facing, 0};
    // The rim gets vertices of its own, even where a side already has some in the same places,
    // because the normals here point along y.
    uint32_t centre = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        float phi = 2.0f * Pi * static_cast<float>(s) / static_cast<float>(segments);
        AddVertex(m, {radius * std::sin(phi), y, radius * std::cos(phi)}, n,
                  {0.5f + 0.5f * std::sin(phi), 0.5f + 0.5f * std::cos(phi)});
    }
    // Rim vertex s is at centre + 1 + s and there are segments + 1 of them, so the last triangle
    // ends on centre + 1 + segments and needs no wrap to the first.
    for (int s = 0; s < segments; ++s)
        AddTriangle(m, centre, centre + 1 + static_cast<uint32_t>(s), centre + 2 + static_cast<uint32_t>(s), n);
}

int AtLeast(int v, int lo) { return std::max(v, lo); }

enum class Shape { Box, Plane, Quad, Cylinder, Sphere, Capsule, Cone, Wedge };

// Sizes by their bits, so that any float (a NaN too) is a key of its own.
struct ShapeKey {
    ShapeKey(Shape s, std::array<float, 3> f, std::array<int, 2> n)
        : shape(s), sizes{std::bit_cast<uint32_t>(f[0]), std::bit_cast<uint32_t>(f[1]), std::bit_cast<uint32_t>(f[2])},
          counts(n) {}
    float Size(size_t i) const { return std::bit_cast<float>(sizes[i]); }
    // Compares shape, then sizes, then counts, as declared below. On integers this is the strict
    // order std::map needs, which a NaN compared as a float would break. 0.0f and -0.0f differ in
    // their bits, so they are two keys.
    auto operator<=>(const ShapeKey&) const = default;

    Shape shape;
    // Slots a shape has no use for must hold the same value in every key of that shape, or equal
    // shapes would miss each other; the keys built here put 0 there.
    std::array<uint32_t, 3> sizes;
    std::array<int, 2> counts;
};

// Declared ahead because MeshStore calls it, while its body needs the makers further down.
std::shared_ptr<Mesh> Generate(const ShapeKey& key);

}  // namespace

// Made on first use; kept for the run (a mesh's GPU copy follows the context it was made in).
class MeshStore {
public:
    // The reference points into the map. It outlasts later insertions, as std::map never moves its
    // nodes and nothing here erases one.
    static const std::shared_ptr<Mesh>& Kept(const ShapeKey& key) {
        // Allocated once and never deleted, so static teardown at exit does not destroy the kept
        // meshes.
        static auto* s_kept = new std::map<ShapeKey, std::shared_ptr<Mesh>>();
        auto it = s_kept->find(key);
        if (it == s_kept->end()) {
            std::shared_ptr<Mesh> mesh = Generate(key);
            // The bounds are stored before the flag is raised, so the flag never stands over the
            // default ones.
            mesh->_bounds = mesh->LocalBounds();
            mesh->_boundsFixed = true;
            it = s_kept->emplace(key, std::move(mesh)).first;
        }
        return it->second;
    }
};

namespace {
const std::shared_ptr<Mesh>& Kept(const ShapeKey& key) { return MeshStore::Kept(key); }

// Goes through the store even for a mesh of the caller's own: the first request for a set of
// parameters generates and keeps one, and the caller gets a copy.
std::shared_ptr<Mesh> Copy(const ShapeKey& key) { return std::make_shared<Mesh>(*Kept(key)); }

ShapeKey BoxKey(const Vec3& size) { return {Shape::Box, {size.x, size.y, size.z}, {0, 0}}; }
// Counts are raised to their minimum before they enter the key, so 1 and 3 segments find the same
// entry instead of keeping two equal meshes.
ShapeKey CylinderKey(float radius, float height, int segments) {
    return {Shape::Cylinder, {radius, height, 0}, {AtLeast(segments, 3), 0}};
}
ShapeKey SphereKey(float radius, int segments, int rings) {
    return {Shape::Sphere, {radius, 0, 0}, {AtLeast(segments, 3), AtLeast(rings, 2)}};
}
ShapeKey CapsuleKey(float radius, float height, int segments, int capRings) {
    return {Shape::Capsule, {radius, height, 0}, {AtLeast(segments, 3), AtLeast(capRings, 1)}};
}

std::shared_ptr<Mesh> MakeBox(const Vec3& size) {
    auto m = std::make_shared<Mesh>();
    Vec3 h = size * 0.5f;
    const Vec3 normals[6] = {Vec3::Right(), Vec3::Left(), Vec3::Up(), Vec3::Down(), Vec3::Forward(), Vec3::Back()};
    for (const Vec3& n : normals) {
        // Two axes across the face, chosen so that Cross(u, v) = n.
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3::Forward() : Vec3::Up();
        Vec3 v = Vec3::Cross(n, u);
        // For size (2, 4, 6) the +x face has c = (1, 0, 0), du = (0, 2, 0) and dv = (0, 0, 3), so
        // its corners are (1, -2, -3), (1, 2, -3), (1, 2, 3) and (1, -2, 3).
        Vec3 c = Vec3::Scale(n, h);
        Vec3 du = Vec3::Scale(u, h), dv = Vec3::Scale(v, h);
        AddQuad(*m, c - du - dv, c + du - dv, c + du + dv, c - du + dv, n);
    }
    return m;
}

std::shared_ptr<Mesh> MakePlane(const Vec2& size, int segments) {
    segments = AtLeast(segments, 1);
    auto m = std::make_shared<Mesh>();
    for (int j = 0; j <= segments; ++j)
        for (int i = 0; i <= segments; ++i) {
            float u = static_cast<float>(i) / static_cast<float>(segments);
            float v = static_cast<float>(j) / static_cast<float>(segments);
            AddVertex(*m, {(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, Vec3::Up(), {u, v});
        }
    const uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int j = 0; j < segments; ++j)
        for (int i = 0; i < segments; ++i) {
            // With 2 segments the stride is 3, and the cell i = 1, j = 1 uses vertices 4, 5, 8 and
            // 7. In this order both triangles of a cell turn towards -y, and AddTriangle swaps
            // them to face up.
            uint32_t a = static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
            AddTriangle(*m, a, a + 1, a + stride + 1, Vec3::Up());
            AddTriangle(*m, a, a + stride + 1, a + stride, Vec3::Up());
        }
    return m;
}

std::shared_ptr<Mesh> MakeQuad(const Vec2& size) {
    auto m = std::make_shared<Mesh>();
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    AddQuad(*m, {-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}, Vec3::Back());
    return m;
}

std::shared_ptr<Mesh> MakeCylinder(float radius, float height, int segments) {
    segments = AtLeast(segments, 3);
    auto m = std::make_shared<Mesh>();
    float h = height * 0.5f;
    // Two rows are enough, as the side is straight and its normals are purely radial. With the
    // default 24 segments the whole cylinder has 50 + 26 + 26 vertices.
    AddRevolution(*m, {{radius, -h, 1, 0}, {radius, h, 1, 0}}, segments);
    AddDisc(*m, radius, h, 1, segments);
    AddDisc(*m, radius, -h, -1, segments);
    return m;
}

std::shared_ptr<Mesh> MakeSphere(float radius, int segments, int rings) {
    segments = AtLeast(segments, 3);
    rings = AtLeast(rings, 2);
    auto m = std::make_shared<Mesh>();
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= rings; ++k) {
        // The latitude, from -90 degrees at the bottom pole to +90 at the top; 4 rings give -90,
        // -45, 0, 45 and 90. Its cosine and sine are also the unit normal.
        float a = -Pi / 2 + Pi * static_cast<float>(k) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(a), radius * std::sin(a), std::cos(a), std::sin(a)});
    }
    AddRevolution(*m, profile, segments);
    return m;
}

std::shared_ptr<Mesh> MakeCapsule(float radius, float height, int segments, int capRings) {
    segments = AtLeast(segments, 3);
    capRings = AtLeast(capRings, 1);
    auto m = std::make_shared<Mesh>();
    // Radius 0.5 and height 2 leave 0.5, so the caps end at y = -1 and 1. A height below twice the
    // radius is clamped to 0 and gives a full sphere, taller than asked: height 0.6 with radius
    // 0.5 comes out 1 high.
    float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= capRings; ++k) {
        float a = -Pi / 2 + Pi / 2 * static_cast<float>(k) / static_cast<float>(capRings);
        profile.push_back({radius * std::cos(a), -half + radius * std::sin(a), std::cos(a), std::sin(a)});
    }
    // The equator row comes twice, at -half and at +half, and the band AddRevolution puts between
    // the two is the straight part. When half is 0 that band has no area and its triangles are
    // dropped.
    for (int k = 0; k <= capRings; ++k) {
        float a = Pi / 2 * static_cast<float>(k) / static_cast<float>(capRings);
        profile.push_back({radius * std::cos(a), half + radius * std::sin(a), std::cos(a), std::sin(a)});
    }
    AddRevolution(*m, profile, segments);
    return m;
}

std::shared_ptr<Mesh> MakeCone(float radius, float height, int segments) {
    segments = AtLeast(segments, 3);
    auto m = std::make_shared<Mesh>();
    float h = height * 0.5f;
    // The side's normal is perpendicular to the slant (-radius, height) in the profile plane.
    Vec2 n = Vec2{height, radius} * (1.0f / std::max(Vec2{height, radius}.Length(), 1e-6f));
    // The tip is a row of radius 0, not one vertex, so each column keeps its own side normal up to
    // the point. Radius 0.5 and height 1 give n = (0.894, 0.447).
    AddRevolution(*m, {{radius, -h, n.x, n.y}, {0, h, n.x, n.y}}, segments);
    AddDisc(*m, radius, -h, -1, segments);
    return m;
}

std::shared_ptr<Mesh> MakeWedge(const Vec3& size) {
    auto m = std::make_shared<Mesh>();
    Vec3 h = size * 0.5f;
    Vec3 fl{-h.x, -h.y, -h.z}, fr{h.x, -h.y, -h.z};          // the front edge, on the floor
    Vec3 bl{-h.x, -h.y, h.z}, br{h.x, -h.y, h.z};            // back bottom
    Vec3 tl{-h.x, h.y, h.z}, tr{h.x, h.y, h.z};              // back top
    AddQuad(*m, fl, fr, br, bl, Vec3::Down());
    AddQuad(*m, bl, br, tr, tl, Vec3::Forward());
    // The slope rises along (0, size.y, size.z), and its dot product with this normal is size.y *
    // size.z - size.z * size.y = 0. A unit wedge gives (0, 0.707, -0.707).
    AddQuad(*m, fl, fr, tr, tl, Vec3{0, size.z, -size.y}.Normalized());
    AddTriangleFace(*m, fl, bl, tl, Vec3::Left());
    AddTriangleFace(*m, fr, br, tr, Vec3::Right());
    return m;
}

// Reads the slots in the order the key builders fill them: a change to one side must be made on
// the other too.
std::shared_ptr<Mesh> Generate(const ShapeKey& k) {
    const float a = k.Size(0), b = k.Size(1), c = k.Size(2);
    const auto [i, j] = k.counts;
    switch (k.shape) {
        case Shape::Box: return MakeBox({a, b, c});
        case Shape::Plane: return MakePlane({a, b}, i);
        case Shape::Quad: return MakeQuad({a, b});
        case Shape::Cylinder: return MakeCylinder(a, b, i);
        case Shape::Sphere: return MakeSphere(a, i, j);
        case Shape::Capsule: return MakeCapsule(a, b, i, j);
        case Shape::Cone: return MakeCone(a, b, i);
        case Shape::Wedge: return MakeWedge({a, b, c});
    }
    // Reached only by a value outside the enum; the result is an empty mesh, not null.
    return std::make_shared<Mesh>();
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(const Vec3& size) { return Copy(BoxKey(size)); }
// The plane's size.y is its depth along z.
std::shared_ptr<Mesh> Mesh::Plane(const Vec2& size, int segments) {
    return Copy({Shape::Plane, {size.x, size.y, 0}, {AtLeast(segments, 1), 0}});
}
std::shared_ptr<Mesh> Mesh::Quad(const Vec2& size) { return Copy({Shape::Quad, {size.x, size.y, 0}, {0, 0}}); }
std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    return Copy(CylinderKey(radius, height, segments));
}
std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) { return Copy(SphereKey(radius, segments, rings)); }
std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int capRings) {
    return Copy(CapsuleKey(radius, height, segments, capRings));
}
std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
    return Copy({Shape::Cone, {radius, height, 0}, {AtLeast(segments, 3), 0}});
}
std::shared_ptr<Mesh> Mesh::Wedge(const Vec3& size) { return Copy({Shape::Wedge, {size.x, size.y, size.z}, {0, 0}}); }

// The Shared functions use the same keys as the copying builders, so both meet in one entry. The
// store holds a pointer too, so the mesh outlives its callers.
std::shared_ptr<Mesh> Mesh::SharedBox(const Vec3& size) { return Kept(BoxKey(size)); }
std::shared_ptr<Mesh> Mesh::SharedCylinder(float radius, float height, int segments) {
    return Kept(CylinderKey(radius, height, segments));
}
std::shared_ptr<Mesh> Mesh::SharedSphere(float radius, int segments, int rings) {
    return Kept(SphereKey(radius, segments, rings));
}
std::shared_ptr<Mesh> Mesh::SharedCapsule(float radius, float height, int segments, int capRings) {
    return Kept(CapsuleKey(radius, height, segments, capRings));
}

}  // namespace hw
