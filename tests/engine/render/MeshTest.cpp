#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

using namespace hw;

namespace {

struct PrimitiveCase {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vec3 size;  // expected bounds
    bool convex;
    Vec3 flatNormal;  // for flat shapes: the side that must face out
    Vec3 inside = {};  // for solids: a point strictly inside
};

void ExpectNear(const Vec3& a, const Vec3& b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// Every triangle of a convex solid must face away from a point inside it,
// and its vertices' normals must agree with the face.
void ExpectOutwardFacing(const Mesh& m, const PrimitiveCase& c) {
    ASSERT_EQ(m.Validate(), "") << c.name;
    ASSERT_FALSE(m.Indices.empty()) << c.name;
    for (size_t i = 0; i < m.Indices.size(); i += 3) {
        const Vec3& a = m.Positions[m.Indices[i]];
        const Vec3& b = m.Positions[m.Indices[i + 1]];
        const Vec3& d = m.Positions[m.Indices[i + 2]];
        Vec3 face = Vec3::Cross(b - a, d - a);
        Vec3 centroid = (a + b + d) / 3.0f;
        Vec3 outward = c.convex ? centroid - c.inside : c.flatNormal;
        ASSERT_GT(Vec3::Dot(face, outward), 0.0f) << c.name << " triangle " << i / 3 << " faces inwards";
        for (int k = 0; k < 3; ++k) {
            const Vec3& n = m.Normals[m.Indices[i + static_cast<size_t>(k)]];
            ASSERT_NEAR(n.Length(), 1.0f, 1e-4f) << c.name;
            ASSERT_GT(Vec3::Dot(n, face), 0.0f) << c.name << " normal disagrees with its face";
        }
    }
}

}  // namespace

TEST(Mesh, PrimitivesHaveTheirSizeAndFaceOutwards) {
    const std::vector<PrimitiveCase> cases = {
        {"box", [] { return Mesh::Box({2, 1, 3}); }, {2, 1, 3}, true, {}},
        {"sphere", [] { return Mesh::Sphere(0.5f); }, {1, 1, 1}, true, {}},
        {"cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f); }, {1, 2, 1}, true, {}},
        {"capsule", [] { return Mesh::Capsule(0.5f, 2.0f); }, {1, 2, 1}, true, {}},
        {"short capsule is a sphere", [] { return Mesh::Capsule(0.5f, 0.2f); }, {1, 1, 1}, true, {}},
        {"cone", [] { return Mesh::Cone(0.5f, 1.0f); }, {1, 1, 1}, true, {}},
        // The wedge's slope runs through its centre, so look from below the slope.
        {"wedge", [] { return Mesh::Wedge({1, 2, 4}); }, {1, 2, 4}, true, {}, {0, -0.5f, 0.5f}},
        {"plane", [] { return Mesh::Plane({10, 6}, 3); }, {10, 0, 6}, false, Vec3::Up()},
        {"quad", [] { return Mesh::Quad({2, 1}); }, {2, 1, 0}, false, Vec3::Back()},
    };
    for (const PrimitiveCase& c : cases) {
        auto mesh = c.make();
        ExpectNear(mesh->LocalBounds().Size(), c.size, 1e-3f, c.name);
        ExpectNear(mesh->LocalBounds().Center(), Vec3::Zero(), 1e-3f, c.name);
        EXPECT_EQ(mesh->Uvs.size(), mesh->Positions.size()) << c.name;
        ExpectOutwardFacing(*mesh, c);
    }
}

TEST(Mesh, WedgeRisesTowardsForward) {
    auto wedge = Mesh::Wedge({1, 1, 1});
    // Its top edge is at the back (+z); at the front (-z) it is flat on the floor.
    for (const Vec3& p : wedge->Positions) {
        if (p.y > 0.49f) {
            EXPECT_NEAR(p.z, 0.5f, 1e-5f);
        }
        if (p.z < -0.49f) {
            EXPECT_NEAR(p.y, -0.5f, 1e-5f);
        }
    }
}

TEST(Mesh, ValidateNamesWhatIsWrong) {
    auto base = [] { return *Mesh::Quad(); };
    struct Case {
        std::string name;
        std::function<void(Mesh&)> breakIt;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"index past the end", [](Mesh& m) { m.Indices[2] = 99; }, "index 99 is past the last vertex"},
        {"partial triangle", [](Mesh& m) { m.Indices.pop_back(); }, "the index count is not a multiple of 3"},
        {"short normals", [](Mesh& m) { m.Normals.pop_back(); }, "normals do not match the positions"},
        {"short uvs", [](Mesh& m) { m.Uvs.pop_back(); }, "uvs do not match the positions"},
        {"sub-mesh outside", [](Mesh& m) { m.SubMeshes = {{3, 6}}; }, "a sub-mesh lies outside the indices"},
        {"short colours", [](Mesh& m) { m.Colors.assign(m.Positions.size() - 1, Color::White()); },
         "colors do not match the positions"},
        {"short parts", [](Mesh& m) { m.Parts.assign(1, 0); }, "parts do not match the positions"},
    };
    EXPECT_EQ(base().Validate(), "");
    for (const Case& c : cases) {
        Mesh m = base();
        c.breakIt(m);
        EXPECT_EQ(m.Validate(), c.expected) << c.name;
    }
}

TEST(Mesh, MergePlacesPartsAndKeepsSlotsWhenAsked) {
    auto box = Mesh::Box();
    auto merged = Mesh::Merge({{box, Mat4::Translation({-2, 0, 0})}, {box, Mat4::Translation({3, 0, 0})}});
    EXPECT_EQ(merged->Validate(), "");
    EXPECT_EQ(merged->Positions.size(), box->Positions.size() * 2);
    EXPECT_EQ(merged->Indices.size(), box->Indices.size() * 2);
    EXPECT_EQ(merged->SubMeshCount(), 1);
    ExpectNear(merged->LocalBounds().Min, {-2.5f, -0.5f, -0.5f}, 1e-5f, "min");
    ExpectNear(merged->LocalBounds().Max, {3.5f, 0.5f, 0.5f}, 1e-5f, "max");

    auto slots = Mesh::Merge({{box, Mat4::Identity()}, {Mesh::Sphere(), Mat4::Translation({0, 2, 0})}}, true);
    ASSERT_EQ(slots->SubMeshCount(), 2);
    EXPECT_EQ(slots->GetSubMesh(0).Count, box->Indices.size());
    // The second slot holds exactly the sphere's triangles, all above the box.
    SubMesh sphere = slots->GetSubMesh(1);
    EXPECT_EQ(sphere.Start, box->Indices.size());
    for (uint32_t i = sphere.Start; i < sphere.Start + sphere.Count; ++i)
        EXPECT_GT(slots->Positions[slots->Indices[i]].y, 1.4f);
}

// A merge keeps vertex colours and parts where any piece has them; pieces without get white
// (no glow) and part 0.
TEST(Mesh, MergeKeepsColoursAndPartsOfThePiecesThatHaveThem) {
    auto plain = Mesh::Box();
    auto painted = Mesh::Box();
    painted->Colors.assign(painted->Positions.size(), Color(1, 0, 0, 1));
    painted->Parts.assign(painted->Positions.size(), 3);
    auto merged = Mesh::Merge({{plain, Mat4::Identity()}, {painted, Mat4::Translation({2, 0, 0})}});
    ASSERT_EQ(merged->Validate(), "");
    const size_t n = plain->Positions.size();
    EXPECT_EQ(merged->Colors.front(), Color(1, 1, 1, 0));
    EXPECT_EQ(merged->Parts.front(), 0);
    EXPECT_EQ(merged->Colors[n], Color(1, 0, 0, 1));
    EXPECT_EQ(merged->Parts[n], 3);
    EXPECT_TRUE(Mesh::Merge({{plain, Mat4::Identity()}, {plain, Mat4::Identity()}})->Colors.empty());
}

TEST(Mesh, MergeThroughAMirrorKeepsFacesOutwardAndNormalsTurned) {
    auto wedge = Mesh::Wedge();
    // Mirrored along x and stretched along y: both must still face out of the solid.
    auto merged = Mesh::Merge({{wedge, Mat4::Scaling({-1, 3, 1})}});
    PrimitiveCase c{"mirrored wedge", nullptr, {}, true, {}, {0, -0.75f, 0.25f}};
    ExpectOutwardFacing(*merged, c);
}

TEST(Mesh, MergeLeavesOutBrokenPartsAndSaysSo) {
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    auto broken = std::make_shared<Mesh>(*Mesh::Quad());
    broken->Indices[0] = 1000;
    auto merged = Mesh::Merge({{broken, Mat4::Identity()}, {Mesh::Box(), Mat4::Identity()}});
    Log::RemoveSink(sink);
    EXPECT_EQ(merged->Positions.size(), Mesh::Box()->Positions.size());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("index 1000"), std::string::npos);
}

TEST(Mesh, RecalculateNormalsPointOutOfAClosedSolid) {
    auto box = Mesh::Box();
    for (Vec3& n : box->Normals) n = Vec3::Zero();
    box->RecalculateNormals();
    for (size_t i = 0; i < box->Positions.size(); ++i)
        EXPECT_GT(Vec3::Dot(box->Normals[i], box->Positions[i]), 0.0f);
}

TEST(Mesh, HeadlessMeshesNeverTouchTheGpu) {
    // No GL context: drawing is refused, the mesh stays intact and usable.
    auto box = Mesh::Box();
    EXPECT_FALSE(box->BindForDraw());
    EXPECT_EQ(box->Validate(), "");
    Mesh copy = *box;
    EXPECT_EQ(copy.Positions.size(), box->Positions.size());
}

TEST(Mesh, SharedPrimitivesAreOnePerParametersAndBuiltOnesAreOwnCopies) {
    // Renderers of one template share one mesh; a different size is a different mesh.
    EXPECT_EQ(Mesh::SharedBox({1, 2, 3}), Mesh::SharedBox({1, 2, 3}));
    EXPECT_NE(Mesh::SharedBox({1, 2, 3}), Mesh::SharedBox({1, 2, 4}));
    EXPECT_EQ(Mesh::SharedCapsule(0.3f, 1.6f), Mesh::SharedCapsule(0.3f, 1.6f));
    EXPECT_NE(Mesh::SharedSphere(0.1f, 12, 8), Mesh::SharedSphere(0.1f, 10, 6));
    // Same segment counts after their lower bounds: one mesh.
    EXPECT_EQ(Mesh::SharedCylinder(0.5f, 1, 1), Mesh::SharedCylinder(0.5f, 1, 3));

    // A built box is the shared one's twin, but editing it changes neither the shared one nor
    // the next box built.
    auto shared = Mesh::SharedBox({1, 2, 3});
    const std::vector<Vec3> before = shared->Positions;
    auto own = Mesh::Box({1, 2, 3});
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->Positions, before);
    for (Vec3& p : own->Positions) p += Vec3(5, 0, 0);
    own->Indices.clear();
    EXPECT_EQ(shared->Positions, before);
    auto next = Mesh::Box({1, 2, 3});
    EXPECT_EQ(next->Positions, before);
    EXPECT_EQ(next->Indices.size(), 36u);
}
