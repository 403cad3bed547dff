#include <cstdlib>

#include "RenderFixture.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/StaticBatching.h"

using namespace hw;
using hw::test::WindowTest;

namespace {

// Fraction of pixels where some channel differs by more than `tolerance`.
double DifferentPixels(const Image& a, const Image& b, int tolerance) {
    if (a.Width != b.Width || a.Height != b.Height) return 1.0;
    size_t differing = 0;
    for (size_t i = 0; i < a.Pixels.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(a.Pixels[i + c] - b.Pixels[i + c]) > tolerance) {
                ++differing;
                break;
            }
    return static_cast<double>(differing) / static_cast<double>(a.Pixels.size() / 4);
}

}  // namespace

class StaticBatchingRender : public WindowTest {
protected:
    GameObject* room = nullptr;
    std::vector<MeshRenderer*> boxes;

    // A lit floor with a 10 x 10 grid of static boxes in three materials, seen from above.
    void BuildRoom() {
        // What the static batch saves, without the joining of small moving meshes.
        renderer().SetJoinSmallMeshes(false);
        AddCamera({0, 14, -12}, {0, 0, 0}, Color(0.1f, 0.1f, 0.2f));
        AddSun(Vec3{0.4f, -1, 0.3f}.Normalized());
        room = scene().CreateObject("Room");
        room->SetStatic(true);
        AddMesh("Floor", Mesh::Plane({24, 24}), Material::Create(ShaderKind::Lit, Color(0.8f, 0.8f, 0.75f)), {0, 0, 0},
                &room->transform())
            ->gameObject()
            .SetStatic(true);
        std::shared_ptr<Material> materials[3] = {Material::Create(ShaderKind::Lit, Color(0.8f, 0.3f, 0.2f)),
                                                  Material::Create(ShaderKind::Lit, Color(0.2f, 0.5f, 0.8f)),
                                                  Material::Create(ShaderKind::Lit, Color(0.9f, 0.8f, 0.2f))};
        materials[2]->Texture = Texture::Checker(4);
        auto box = Mesh::Box({0.8f, 0.8f, 0.8f});
        for (int i = 0; i < 100; ++i) {
            MeshRenderer* r = AddMesh("Box" + std::to_string(i), box, materials[i % 3],
                                      {static_cast<float>(i % 10) * 2 - 9, 0.4f, static_cast<float>(i / 10) * 2 - 9},
                                      &room->transform());
            r->gameObject().transform().SetEulerAngles({0, static_cast<float>(i * 7), 0});
            r->gameObject().SetStatic(true);
            boxes.push_back(r);
        }
    }
};

TEST_F(StaticBatchingRender, SamePictureInAHandfulOfDrawCalls) {
    BuildRoom();
    Image before = Frame();
    int callsBefore = renderer().DrawCallsLastFrame();
    EXPECT_GE(callsBefore, 200);  // every box twice: shadow and surface

    EXPECT_EQ(StaticBatching::Combine(*room), 101);
    Image after = Frame();
    int callsAfter = renderer().DrawCallsLastFrame();
    EXPECT_LE(callsAfter, 8);
    EXPECT_LT(DifferentPixels(before, after, 8), 0.002);
}

TEST_F(StaticBatchingRender, DeactivatingABatchedBoxHidesIt) {
    BuildRoom();
    StaticBatching::Combine(*room);
    MeshRenderer* box = boxes[44];
    Vec3 top = box->transform().Position() + Vec3{0, 0.4f, 0};
    Image shown = Frame();
    box->gameObject().SetActive(false);
    Image hidden = Frame();
    int callsHidden = renderer().DrawCallsLastFrame();
    box->gameObject().SetActive(true);
    Image back = Frame();

    auto floorOnly = PixelAt(hidden, top);
    EXPECT_NE(PixelAt(shown, top), floorOnly);
    // Where the box stood the floor shows (light, about equal channels), and it returns unchanged.
    EXPECT_NEAR(floorOnly[0], floorOnly[2], 40);
    EXPECT_EQ(PixelAt(back, top), PixelAt(shown, top));
    EXPECT_LE(callsHidden, 10);  // the gap costs at most a couple of extra calls
    EXPECT_LT(DifferentPixels(shown, back, 0), 1e-9);
}

TEST_F(StaticBatchingRender, DemoRoomLooksTheSameBatched) {
    renderer().SetJoinSmallMeshes(false);
    BuildRenderDemo(scene());
    Image plain = Frame();
    int plainCalls = renderer().DrawCallsLastFrame();
    StaticBatching::Combine(*scene().Find("Room"));
    Image batched = Frame();
    EXPECT_LT(renderer().DrawCallsLastFrame() * 3, plainCalls);
    EXPECT_LT(DifferentPixels(plain, batched, 8), 0.002);
}

// Small meshes that are not static (fighters, doors, the hero) join into one draw per surface
// each frame, and the shadow pass draws all of them at once.
class JoinedMeshesRender : public WindowTest {
protected:
    std::vector<MeshRenderer*> boxes;
    MeshRenderer* glass = nullptr;

    // A lit floor, 60 moving boxes in three materials, one of them textured, and a pane of glass.
    void BuildRoom() {
        AddCamera({0, 12, -10}, {0, 0, 0}, Color(0.1f, 0.1f, 0.2f));
        AddSun(Vec3{0.4f, -1, 0.3f}.Normalized());
        AddMesh("Floor", Mesh::Plane({24, 24}), Material::Create(ShaderKind::Lit, Color(0.8f, 0.8f, 0.75f)), {0, 0, 0});
        std::shared_ptr<Material> materials[3] = {Material::Create(ShaderKind::Lit, Color(0.8f, 0.3f, 0.2f)),
                                                  Material::Create(ShaderKind::Unlit, Color(0.2f, 0.5f, 0.8f)),
                                                  Material::Create(ShaderKind::Lit, Color(0.9f, 0.8f, 0.2f))};
        materials[2]->Texture = Texture::Checker(4);
        auto box = Mesh::SharedBox({0.8f, 0.8f, 0.8f});
        for (int i = 0; i < 60; ++i) {
            MeshRenderer* r = AddMesh("Box" + std::to_string(i), box, materials[i % 3],
                                      {static_cast<float>(i % 10) * 1.6f - 7, 0.4f, static_cast<float>(i / 10) * 1.6f - 4});
            r->transform().SetEulerAngles({0, static_cast<float>(i * 7), static_cast<float>(i % 4) * 10});
            r->transform().SetLocalScale({1, 1 + static_cast<float>(i % 3) * 0.5f, 1});
            boxes.push_back(r);
        }
        glass = AddMesh("Glass", Mesh::Quad({3, 2}), Material::Create(ShaderKind::Transparent, Color(0.3f, 0.9f, 0.4f, 0.5f)),
                        {0, 1.5f, -6});
    }
    Image Unjoined() {
        renderer().SetJoinSmallMeshes(false);
        Image image = Frame();
        renderer().SetJoinSmallMeshes(true);
        return image;
    }
};

TEST_F(JoinedMeshesRender, SamePictureInADrawPerSurface) {
    BuildRoom();
    Image alone = Unjoined();
    const int callsAlone = renderer().DrawCallsLastFrame();
    EXPECT_GE(callsAlone, 120);  // every box twice: shadow and surface
    Image joined = Frame();
    // Floor and glass alone, a draw per box material, one for all the shadows.
    EXPECT_LE(renderer().DrawCallsLastFrame(), 2 + 3 + 1 + 1);
    EXPECT_LT(DifferentPixels(alone, joined, 8), 0.002);
}

TEST_F(JoinedMeshesRender, AJoinedBoxFollowsItsObjectAndHidesWithIt) {
    BuildRoom();
    MeshRenderer* box = boxes[23];
    const Vec3 from = box->transform().Position() + Vec3{0, 0.4f, 0};
    const Vec3 to{0, 0.8f, 6};  // open floor before the rows
    Image before = Frame();
    const auto floorAtTo = PixelAt(before, to);
    box->transform().SetPosition(to - Vec3{0, 0.4f, 0});
    box->transform().SetEulerAngles(Vec3::Zero());
    Image moved = Frame();
    EXPECT_NE(PixelAt(moved, to), floorAtTo);
    EXPECT_NE(PixelAt(moved, from), PixelAt(before, from));
    EXPECT_LT(DifferentPixels(Unjoined(), moved, 8), 0.002);
    box->gameObject().SetActive(false);
    Image hidden = Frame();
    EXPECT_EQ(PixelAt(hidden, to), floorAtTo);
}
