#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace hw;
using namespace hw::test;

namespace {

class ClosestPointTest : public PhysicsTest {
protected:
    // Every collider sits on a turned, scaled parent so the frames are exercised.
    GameObject* Holder() {
        GameObject* o = scene.CreateObject("Holder");
        o->transform().SetPosition({1, 2, 3});
        o->transform().SetRotation(Quat::Euler(0, 90, 0));  // local +x points to world -z
        o->transform().SetLocalScale({2, 2, 2});
        return o;
    }
};

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

struct Case {
    const char* name;
    Vec3 query;
    Vec3 expected;
};

TEST_F(ClosestPointTest, BoxIsExactOnFacesEdgesCornersAndInside) {
    auto* box = Holder()->AddComponent<BoxCollider>();
    box->SetSize({1, 2, 3});  // world: 2 x 4 x 6 before turning; centre at (1, 2, 3)
    box->SetCenter({0.5f, 0, 0});  // world centre (1, 2, 2)
    // After the turn the world half sizes are x 3, y 2, z 1.
    for (Case c : {Case{"face", {1, 2, 10}, {1, 2, 3}}, Case{"edge", {10, 10, 2}, {4, 4, 2}},
                   Case{"corner", {-9, -9, -9}, {-2, 0, 1}}, Case{"inside", {1.5f, 2.5f, 2.2f}, {1.5f, 2.5f, 2.2f}}}) {
        SCOPED_TRACE(c.name);
        ExpectNear(box->ClosestPoint(c.query), c.expected);
    }
    Bounds b = box->Bounds();
    ExpectNear(b.Center, {1, 2, 2});
    ExpectNear(b.Extents, {3, 2, 1});
}

TEST_F(ClosestPointTest, SphereIsExactWithoutMargin) {
    auto* sphere = Holder()->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);  // world radius 1 at (1, 2, 3)
    for (Case c : {Case{"above", {1, 12, 3}, {1, 3, 3}}, Case{"diagonal", {4, 2, 7}, {1.6f, 2, 3.8f}},
                   Case{"inside", {1.2f, 2, 3}, {1.2f, 2, 3}}, Case{"centre", {1, 2, 3}, {1, 2, 3}}}) {
        SCOPED_TRACE(c.name);
        ExpectNear(sphere->ClosestPoint(c.query), c.expected);
    }
}

TEST_F(ClosestPointTest, CapsuleIsExactOnShaftAndCaps) {
    auto* capsule = Holder()->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(2);  // world: radius 0.5, length 4, cap centres 1.5 from the middle
    capsule->SetDirection(Axis::X);  // local x: world -z after the turn
    for (Case c : {Case{"shaft", {5, 2, 2}, {1.5f, 2, 2}}, Case{"far cap", {1, 2, -10}, {1, 2, 1}},
                   Case{"cap diagonal", {1, 5, 8.5f}, {1, 2.3f, 4.9f}},
                   Case{"inside", {1, 2.1f, 4.2f}, {1, 2.1f, 4.2f}}}) {
        SCOPED_TRACE(c.name);
        ExpectNear(capsule->ClosestPoint(c.query), c.expected);
    }
    Bounds b = capsule->Bounds();
    ExpectNear(b.Extents, {0.5f, 0.5f, 2});
}

TEST(CapsuleShape, HeightBelowTheDiameterIsASphere) {
    Runtime runtime;
    GameObject* o = runtime.GetScene().CreateObject("Pill");
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->SetRadius(1);
    capsule->SetHeight(0.5f);
    EXPECT_NEAR(capsule->ClosestPoint({0, 5, 0}).y, 1.0f, 1e-6f);
    EXPECT_NEAR(capsule->Bounds().Extents.y, 1.0f, 1e-6f);
}

}  // namespace
