/*
 * Builds textures, materials and mesh renderers and checks what they report back. Generated
 * textures are read through Sample at chosen coordinates or through their raw pixels. Renderer
 * tests put the component on an object in a fresh Runtime, then check which material each sub-mesh
 * resolves to and how the bounds follow the transform. Rejected input is checked by counting
 * logged errors and looking at the state left behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

using namespace hw;

namespace {
// Runs f with a temporary log sink and returns the error lines it logged. The sink writes into a
// local vector, so it has to be removed before the function returns.
std::vector<std::string> CaptureErrors(const std::function<void()>& f) {
    std::vector<std::string> errors;
    int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    f();
    Log::RemoveSink(sink);
    return errors;
}
}  // namespace

TEST(Texture, PatternsRepeatAsDescribed) {
    // Four cells per side make each 0.25 wide, so 0.1 falls in cell 0 and 0.3 in cell 1. Cells
    // whose column and row add up to an even number take the first colour.
    auto checker = Texture::Checker(4, Color::White(), Color::Black(), 64);
    EXPECT_EQ(checker->Sample({0.1f, 0.1f}), Color::White());
    EXPECT_EQ(checker->Sample({0.3f, 0.1f}), Color::Black());
    EXPECT_EQ(checker->Sample({0.3f, 0.3f}), Color::White());
    // Wrapping: one period further (or back) reads the same texel.
    EXPECT_EQ(checker->Sample({1.3f, -0.9f}), checker->Sample({0.3f, 0.1f}));

    // The v values are picked so that stripes running along the wrong axis would swap the two
    // expected colours.
    auto stripes = Texture::Stripes(2, Color::Red(), Color::Blue(), 64);
    EXPECT_EQ(stripes->Sample({0.25f, 0.9f}), Color::Red());
    EXPECT_EQ(stripes->Sample({0.75f, 0.1f}), Color::Blue());

    // A cell spans 64 / 4 = 16 texels. 0.2499 * 64 = 15.99 is texel 15, the last of the first
    // cell, while 0.125 * 64 = 8 is mid-cell.
    auto grid = Texture::Grid(4, Color::Black(), Color::White(), 2, 64);
    EXPECT_EQ(grid->Sample({0.0f, 0.1f}), Color::Black());          // on a border
    EXPECT_EQ(grid->Sample({0.125f, 0.125f}), Color::White());      // inside a cell
    EXPECT_EQ(grid->Sample({0.2499f, 0.125f}), Color::Black());     // the other half of the border
}

TEST(Texture, NoiseIsSeededSmoothAndTiles) {
    auto a = Texture::Noise(7, Color::Black(), Color::White(), 64, 4);
    auto same = Texture::Noise(7, Color::Black(), Color::White(), 64, 4);
    auto other = Texture::Noise(8, Color::Black(), Color::White(), 64, 4);
    EXPECT_EQ(a->Pixels().Pixels, same->Pixels().Pixels);
    EXPECT_NE(a->Pixels().Pixels, other->Pixels().Pixels);
    int maxStep = 0, maxSeam = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 1; x < 64; ++x) maxStep = std::max(maxStep, std::abs(a->Pixels().At(x, y)[0] - a->Pixels().At(x - 1, y)[0]));
        maxSeam = std::max(maxSeam, std::abs(a->Pixels().At(0, y)[0] - a->Pixels().At(63, y)[0]));
    }
    EXPECT_LT(maxStep, 40);  // smooth: neighbours are close
    EXPECT_LT(maxSeam, 40);  // the right edge runs on into the left one
    // Rules out a constant image, which would pass both upper limits.
    EXPECT_GT(maxStep, 0);
}

TEST(Texture, MismatchedPixelsBecomeOneWhitePixel) {
    std::shared_ptr<Texture> t;
    // A 4 by 4 image needs at least 16 bytes, so 10 cannot fill it; the call must still return a
    // usable texture.
    auto errors = CaptureErrors([&] { t = Texture::FromPixels(4, 4, std::vector<uint8_t>(10, 0)); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(t->Width(), 1);
    EXPECT_EQ(t->Sample({0.5f, 0.5f}), Color::White());
}

TEST(Material, CopiesAreIndependent) {
    auto original = Material::Create(ShaderKind::Transparent, Color(1, 0, 0, 0.5f));
    original->Texture = Texture::Checker();
    auto copy = original->Clone();
    copy->Color = Color::Green();
    copy->TextureOffset = {0.5f, 0};
    EXPECT_EQ(original->Color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(original->TextureOffset, Vec2(0, 0));
    EXPECT_EQ(copy->Shader, ShaderKind::Transparent);
    // The clone shares the texture object; only the material's own fields are separate.
    EXPECT_EQ(copy->Texture, original->Texture);
}

TEST(MeshRenderer, MaterialListSwapsWholeOrOneEntry) {
    Runtime runtime;
    GameObject* o = runtime.GetScene().CreateObject("terminal");
    auto* r = o->AddComponent<MeshRenderer>();
    auto body = Material::Create(ShaderKind::Lit), screen = Material::Create(ShaderKind::Unlit);
    auto live = Material::Create(ShaderKind::Unlit, Color::Green());
    r->SetMesh(Mesh::Merge({{Mesh::Box(), Mat4::Identity()}, {Mesh::Quad(), Mat4::Identity()}}, true));
    EXPECT_EQ(r->Material(), nullptr);
    EXPECT_EQ(r->MaterialForSubMesh(0), nullptr);

    r->SetMaterials({body, screen});
    r->SetMaterialAt(1, live);
    EXPECT_EQ(r->Materials(), (MeshRenderer::MaterialList{body, live}));
    EXPECT_EQ(r->MaterialForSubMesh(1), live);

    // Index 2 is one past the end of the two entries: it is logged and the list does not grow.
    auto errors = CaptureErrors([&] { r->SetMaterialAt(2, body); });
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(r->Materials().size(), 2u);

    // A single material covers every sub-mesh.
    auto off = Material::Create(ShaderKind::Lit, Color::Black());
    r->SetMaterial(off);
    EXPECT_EQ(r->Material(), off);
    EXPECT_EQ(r->Materials().size(), 1u);
    EXPECT_EQ(r->MaterialForSubMesh(1), off);
}

TEST(MeshRenderer, WorldBoundsFollowTheTransform) {
    Runtime runtime;
    GameObject* o = runtime.GetScene().CreateObject("box");
    auto* r = o->AddComponent<MeshRenderer>();
    EXPECT_TRUE(r->WorldBounds().Empty());
    r->SetMesh(Mesh::Box({1, 2, 1}));
    o->transform().SetPosition({10, 0, 0});
    o->transform().SetEulerAngles({0, 0, 90});  // lies on its side
    // The quarter turn about z lays the height of 2 along x and the width of 1 along y.
    Aabb b = r->WorldBounds();
    EXPECT_NEAR(b.Size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.Size().y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.Center().x, 10.0f, 1e-4f);
}
