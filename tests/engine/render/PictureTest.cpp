// What the renderer does to the picture beyond drawing surfaces: smooth edges, light tone-mapped
// to the display, glow, fog, particles, vertex colours, world-space textures and meshes of
// rigid parts.

#include <algorithm>
#include <set>

#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"

using namespace hw;
using hw::test::WindowTest;

using Picture = WindowTest;

namespace {
// Distinct grey levels along a row: a hard edge has two, a smoothed one more.
size_t GreyLevels(const Image& frame, int row) {
    std::set<int> levels;
    for (int x = 0; x < frame.Width; ++x) levels.insert(frame.At(x, row)[0] / 8);
    return levels.size();
}
}  // namespace

// A slanted white quad on black: its edge shows in-between greys whether the frame is
// multisampled or smoothed by the post pass.
TEST_F(Picture, SlantedEdgesAreSmoothWithAndWithoutMultisampling) {
    AddCamera({0, 0, -4}, {0, 0, 0});
    MeshRenderer* quad = AddMesh("Quad", Mesh::Quad({2, 2}), Material::Create(ShaderKind::Unlit), {0, 0, 0});
    quad->transform().SetEulerAngles({0, 0, 20});
    // Multisampled even on a software rasterizer here, which would smooth with the filter.
    renderer().Settings().MultisampleInSoftware = true;
    for (int samples : {4, 1}) {
        SCOPED_TRACE(samples);
        renderer().Settings().Samples = samples;
        Image frame = Frame();
        EXPECT_GE(GreyLevels(frame, frame.Height / 2), 3u) << "a hard edge has only black and white";
        EXPECT_EQ(renderer().SamplesLastFrame() > 1, samples > 1);
    }
}

// A surface lit far beyond white keeps its hue and stays below full white; the same surface
// in moderate light keeps its own colour's order of channels.
TEST_F(Picture, BrightLightRollsOffInsteadOfClipping) {
    AddCamera({0, 5, -5}, {0, 0, 0});
    AddMesh("Floor", Mesh::Plane({20, 20}), Material::Create(ShaderKind::Lit, Color(1.0f, 0.3f, 0.2f)), {0, 0, 0})
        ->Material()->Smoothness = 0;
    Light* sun = AddSun({0, -1, 0}, 8.0f);
    sun->Shadows = false;
    auto bright = PixelAt(Frame(), {0, 0, 0});
    EXPECT_LT(bright[0], 255);
    EXPECT_GT(bright[0], 230);
    EXPECT_GT(bright[0], bright[1] + 20) << "red stays red";
    sun->Intensity = 0.5f;
    auto moderate = PixelAt(Frame(), {0, 0, 0});
    EXPECT_LT(moderate[0], bright[0]);
    EXPECT_GT(moderate[0], moderate[1]);
    EXPECT_GE(moderate[1], moderate[2]);
}

// An emissive square spills a halo onto the black round it; the same square without emission
// leaves the black untouched.
TEST_F(Picture, EmissiveSurfacesGlowBeyondTheirEdges) {
    AddCamera({0, 0, -4}, {0, 0, 0});
    auto material = Material::Create(ShaderKind::Unlit, Color(1.0f, 0.5f, 0.1f));
    AddMesh("Lamp", Mesh::Quad({0.4f, 0.4f}), material, {0, 0, 0});
    const Vec3 beside{0.35f, 0, 0};
    EXPECT_LE(Brightness(PixelAt(Frame(), beside)), 3);
    material->Emission = 1.0f;
    auto halo = PixelAt(Frame(), beside);
    EXPECT_GT(Brightness(halo), 30);
    EXPECT_GT(halo[0], halo[2]) << "the halo has the lamp's colour";
    EXPECT_EQ(renderer().PostDrawCallsLastFrame(), 4);
}

// The alpha of a vertex colour makes that vertex glow; its rgb tints the material.
TEST_F(Picture, VertexColoursTintAndGlow) {
    AddCamera({0, 0, -4}, {0, 0, 0});
    auto mesh = Mesh::Quad({0.4f, 0.4f});
    mesh->Colors.assign(mesh->Positions.size(), Color(0.0f, 1.0f, 0.0f, 0.0f));
    MeshRenderer* quad = AddMesh("Quad", mesh, Material::Create(ShaderKind::Unlit), {0, 0, 0});
    auto centre = PixelAt(Frame(), {0, 0, 0});
    EXPECT_EQ(centre[0], 0);
    EXPECT_GT(centre[1], 250);
    EXPECT_LE(Brightness(PixelAt(Frame(), {0.35f, 0, 0})), 3);
    mesh->Colors.assign(mesh->Positions.size(), Color(0.0f, 1.0f, 0.0f, 1.0f));
    mesh->MarkChanged();
    quad->SetMesh(mesh);
    EXPECT_GT(PixelAt(Frame(), {0.35f, 0, 0})[1], 20);
}

// Below the fog's top, surfaces fade into the fog colour; above it they keep their own.
TEST_F(Picture, SurfacesSinkIntoTheFogBelowItsTop) {
    AddCamera({0, 0, -6}, {0, 0, 0});
    AddMesh("Wall", Mesh::Quad({6, 6}), Material::Create(ShaderKind::Unlit, Color::White()), {0, 0, 0});
    renderer().Settings().FogColor = Color(0.0f, 0.0f, 0.5f);
    renderer().Settings().FogTop = 0.0f;
    renderer().Settings().FogDepth = 1.0f;
    Image frame = Frame();
    auto above = PixelAt(frame, {0, 1.5f, 0}), deep = PixelAt(frame, {0, -1.5f, 0}), half = PixelAt(frame, {0, -0.5f, 0});
    EXPECT_GT(above[0], 250);
    EXPECT_LT(deep[0], 5);
    EXPECT_NEAR(deep[2], 128, 3);
    EXPECT_NEAR(half[0], 128, 12);
}

// A textured material with a side texture: the box's top shows the texture, its upright faces
// the side texture, each in world coordinates; also when the two differ in size (the smaller is
// stretched over the larger), or when the top has no texture of its own (it is then white).
TEST_F(Picture, SideTexturesGoOnUprightFaces) {
    using Rgb = std::array<uint8_t, 3>;
    // The left half of the texels `left`, the right half `right` (one texel: all `left`).
    auto halves = [](int size, Rgb left, Rgb right) {
        std::vector<uint8_t> pixels;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const Rgb& c = 2 * x < size ? left : right;
                pixels.insert(pixels.end(), c.begin(), c.end());
                pixels.push_back(255);
            }
        return Texture::FromPixels(size, size, pixels);
    };
    const Rgb red{255, 0, 0}, yellow{255, 255, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    AddCamera({0, 4, -4}, {0, 0.5f, 0});
    MeshRenderer* block = AddMesh("Block", Mesh::Box({2, 1, 2}), Material::Create(ShaderKind::Unlit), {0, 0.5f, 0});
    // Sizes of the top's and the side's texture; 0: the top has none.
    for (auto [topSize, sideSize] : {std::pair{1, 1}, {4, 4}, {8, 2}, {1, 8}, {0, 4}}) {
        SCOPED_TRACE(testing::Message() << "top " << topSize << ", side " << sideSize);
        auto material = Material::Create(ShaderKind::Unlit);
        if (topSize > 0) material->Texture = halves(topSize, red, yellow);
        material->SideTexture = halves(sideSize, green, blue);
        material->WorldUv = true;
        block->SetMaterial(material);
        Image frame = Frame();
        // At u = 0.75 across both faces: inside the right half of a texture of two texels or more,
        // filtering included.
        auto top = PixelAt(frame, {0.75f, 1, 0.5f}), side = PixelAt(frame, {0.75f, 0.5f, -1});
        const Rgb wantTop = topSize == 0 ? white : topSize == 1 ? red : yellow;
        const Rgb wantSide = sideSize == 1 ? green : blue;
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(top[k], wantTop[k], 6) << "channel " << k;
            EXPECT_NEAR(side[k], wantSide[k], 6) << "channel " << k;
        }
    }
}

// Two parts of one mesh follow their own objects; a hidden part's object hides it; still one draw.
TEST_F(Picture, RigidPartsFollowTheirObjects) {
    AddCamera({0, 0, -6}, {0, 0, 0});
    auto mesh = Mesh::Merge({{Mesh::Quad({0.5f, 0.5f}), Mat4::Identity()}, {Mesh::Quad({0.5f, 0.5f}), Mat4::Identity()}});
    mesh->Parts.assign(mesh->Positions.size(), 0);
    std::fill(mesh->Parts.begin() + static_cast<std::ptrdiff_t>(mesh->Positions.size() / 2), mesh->Parts.end(), 1);
    MeshRenderer* body = AddMesh("Body", mesh, Material::Create(ShaderKind::Unlit), {0, 0, 0});
    GameObject* left = scene().CreateObject("Left", &body->transform());
    GameObject* right = scene().CreateObject("Right", &body->transform());
    left->transform().SetLocalPosition({-1.5f, 0, 0});
    right->transform().SetLocalPosition({1.5f, 0, 0});
    body->SetParts({left, right});
    Image frame = Frame();
    EXPECT_GT(Brightness(PixelAt(frame, {-1.5f, 0, 0})), 700);
    EXPECT_GT(Brightness(PixelAt(frame, {1.5f, 0, 0})), 700);
    EXPECT_LT(Brightness(PixelAt(frame, {0, 0, 0})), 10) << "nothing stays at the mesh's own origin";
    EXPECT_EQ(renderer().DrawCallsLastFrame(), 1);
    right->transform().SetLocalPosition({1.5f, 1.5f, 0});
    left->SetActive(false);
    frame = Frame();
    EXPECT_LT(Brightness(PixelAt(frame, {-1.5f, 0, 0})), 10);
    EXPECT_LT(Brightness(PixelAt(frame, {1.5f, 0, 0})), 10);
    EXPECT_GT(Brightness(PixelAt(frame, {1.5f, 1.5f, 0})), 700);
}

// A burst of sparks lights up where it was emitted while it lives, in one draw for any number
// of particles, and leaves nothing once its life is over.
TEST_F(Picture, ParticlesShineWhileTheyLive) {
    AddCamera({0, 0, -5}, {0, 0, 0});
    auto* sparks = scene().CreateObject("Sparks")->AddComponent<ParticleSystem>();
    sparks->Burst = 1;
    sparks->Speed = 0.0f;
    sparks->Life = 1.0f;
    sparks->LifeSpread = 0;
    sparks->StartSize = 0.3f;
    sparks->EndSize = 0.3f;
    sparks->StartColor = Color(1, 0.6f, 0.2f, 1);
    sparks->EndColor = Color(1, 0.6f, 0.2f, 1);
    auto* crowd = scene().CreateObject("Crowd")->AddComponent<ParticleSystem>();
    crowd->transform().SetPosition({-2, 0, 0});
    crowd->Burst = 300;
    auto* smoke = scene().CreateObject("Smoke")->AddComponent<ParticleSystem>();
    smoke->transform().SetPosition({2, 0, 0});
    smoke->Burst = 50;
    smoke->Blend = ParticleBlend::Alpha;
    smoke->StartColor = Color(0.5f, 0.5f, 0.5f, 1);
    Tick(0.1f);
    Image frame = renderer().ReadPixels();
    auto centre = PixelAt(frame, {0, 0, 0});
    EXPECT_GT(centre[0], 100);
    EXPECT_GT(centre[0], centre[2]);
    EXPECT_EQ(renderer().DrawCallsLastFrame(), 2) << "one draw per blend mode";
    for (int i = 0; i < 12; ++i) Tick(0.1f);
    EXPECT_TRUE(sparks->Particles().empty());
    EXPECT_LT(Brightness(PixelAt(renderer().ReadPixels(), {0, 0, 0})), 10);
    EXPECT_EQ(renderer().DrawCallsLastFrame(), 0);
}
