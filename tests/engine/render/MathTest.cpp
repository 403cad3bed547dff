/*
 * Checks the matrix and camera maths against hand-worked points and by round trips: a matrix times
 * its inverse, a matrix against the transform it came from, and a pixel turned into a ray and
 * projected back. The camera tests also fix the screen's orientation, which camera Main picks, and
 * that unusable lens settings still give a finite projection. Comparisons of computed floats
 * mostly allow a small absolute tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Mat4.h"

using namespace hw;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Mat4, InverseUndoesAPlacement) {
    // Uneven scale combined with a turn about all three axes means the inverse cannot simply be
    // the transpose of the upper 3x3 part.
    Mat4 m = Mat4::TRS({1, -2, 3}, Quat::Euler(20, 130, -40), {2, 0.5f, 3});
    Mat4 id = m * m.Inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.At(r, c), r == c ? 1.0f : 0.0f, 1e-4f);
    Vec3 p{0.3f, 4, -1};
    ExpectNear(m.Inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p);
    // Mirroring one axis gives -1 * 1 * 1 = -1, so the sign tells a mirrored placement from a
    // merely rotated one.
    EXPECT_LT(Mat4::Scaling({-1, 1, 1}).Determinant3x3(), 0.0f);
}

TEST(Mat4, MatchesTheTransformItCameFrom) {
    Runtime runtime;
    GameObject* parent = runtime.GetScene().CreateObject("parent");
    GameObject* child = runtime.GetScene().CreateObject("child", &parent->transform());
    parent->transform().SetPosition({5, 0, 0});
    parent->transform().SetEulerAngles({0, 90, 0});
    child->transform().SetLocalPosition({0, 0, 2});
    child->transform().SetLocalScale({2, 2, 2});
    Mat4 m = Mat4::Of(child->transform());
    ExpectNear(m.MultiplyPoint3x4({0, 0, 1}), child->transform().TransformPoint({0, 0, 1}));
    // The parent's yaw of 90 turns the child's local +z offset of 2 into +x, so its origin lands
    // at 5 + 2 = 7.
    ExpectNear(m.MultiplyPoint3x4(Vec3::Zero()), {7, 0, 0});
}

TEST(Camera, PlusXIsOnTheRightAndUpIsUp) {
    Runtime runtime;
    Camera* camera = runtime.GetScene().CreateObject("cam")->AddComponent<Camera>();
    struct Case {
        Vec3 position;
        float yaw;
        Vec3 world;
        bool right, above;
    };
    // Looking along +z, +x is right; turned by a yaw of 90 (looking along +x), -z is right.
    const Case cases[] = {
        {{0, 0, -10}, 0, {3, 0, 0}, true, false},
        {{0, 0, -10}, 0, {-3, 2, 0}, false, true},
        {{-10, 0, 0}, 90, {0, 0, -3}, true, false},
        {{-10, 0, 0}, 90, {0, 1, 3}, false, true},
    };
    for (const Case& c : cases) {
        camera->transform().SetPosition(c.position);
        camera->transform().SetEulerAngles({0, c.yaw, 0});
        // The centre of a 400 by 300 screen is (200, 150), and y grows downwards, so a smaller y
        // is higher up. The returned z is the distance along the view direction, 10 in each case.
        Vec3 s = camera->WorldToScreenPoint(c.world, 400, 300);
        EXPECT_EQ(s.x > 200, c.right) << "yaw " << c.yaw;
        EXPECT_EQ(s.y < 150, c.above) << "yaw " << c.yaw;
        EXPECT_NEAR(s.z, 10.0f, 1e-3f);
    }
}

TEST(Camera, ScreenRaysGoBackThroughTheirPixel) {
    Runtime runtime;
    Camera* camera = runtime.GetScene().CreateObject("cam")->AddComponent<Camera>();
    camera->transform().SetPosition({1, 8, -6});
    camera->transform().LookAt({0, 0, 0});
    ViewRay centre = camera->ScreenPointToRay(320, 240, 640, 480);
    ExpectNear(centre.Direction, camera->transform().Forward());
    for (Vec3 pixel : {Vec3{10, 20, 0}, Vec3{600, 470, 0}, Vec3{320, 5, 0}}) {
        ViewRay ray = camera->ScreenPointToRay(pixel.x, pixel.y, 640, 480);
        // Any distance along the ray must project to the same pixel; 7 is just one such point in
        // front of the camera.
        Vec3 back = camera->WorldToScreenPoint(ray.Origin + ray.Direction * 7.0f, 640, 480);
        EXPECT_NEAR(back.x, pixel.x, 0.05f);
        EXPECT_NEAR(back.y, pixel.y, 0.05f);
    }
}

TEST(Camera, MainIsTheFirstEnabledCameraOnAnActiveObject) {
    Runtime runtime;
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* a = runtime.GetScene().CreateObject("a");
    Camera* first = a->AddComponent<Camera>();
    Camera* second = runtime.GetScene().CreateObject("b")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), second);
    first->SetEnabled(true);
    // The first camera is enabled again beforehand, so only its inactive object can rule it out
    // here.
    a->SetActive(false);
    EXPECT_EQ(Camera::Main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Camera, NonsenseSettingsStillProjectInFront) {
    Runtime runtime;
    Camera* camera = runtime.GetScene().CreateObject("cam")->AddComponent<Camera>();
    camera->FieldOfView = 0;
    camera->NearClip = -1;
    camera->FarClip = -5;
    Mat4 p = camera->ProjectionMatrix(0.0f);
    // A zero field of view has a zero tangent, and dividing by that or by the zero argument would
    // leave infinities or NaN in the matrix.
    for (float v : p.M) EXPECT_TRUE(std::isfinite(v));
    // A point straight ahead lands in the middle of the screen, inside the depth range.
    Vec3 clip = (p * camera->ViewMatrix()).MultiplyPoint({0, 0, 0.5f});
    EXPECT_NEAR(clip.x, 0.0f, 1e-4f);
    EXPECT_NEAR(clip.y, 0.0f, 1e-4f);
    EXPECT_GE(clip.z, -1.0f);
    EXPECT_LE(clip.z, 1.0f);
}
