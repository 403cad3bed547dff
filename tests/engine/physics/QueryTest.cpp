/*
 * Checks ray casts and overlap queries against shapes whose answers can be worked out by hand. The
 * fixture lays a trigger, a crate and a wall along +x, and the tests add further shapes where they
 * need them. Expected distances come from plain geometry, with tolerances tight enough to expose a
 * collision margin left in the result.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixture.h"

using namespace hw;
using namespace hw::test;

namespace {

class QueryTest : public PhysicsTest {
protected:
    // Along +x from the origin: a trigger at 2, a crate on layer 3 at 4, a wall at 6.
    void SetUp() override {
        Box("Area", {2, 0, 0}, {1, 1, 1}, true);
        Box("Crate", {4, 0, 0}, {1, 1, 1})->SetLayer(3);
        Box("Wall", {6, 0, 0}, {1, 1, 1});
        // The crate's layer was set after its collider was added, so a step must pass before masks
        // see layer 3.
        Frames(2);
    }
};

TEST_F(QueryTest, RaycastHonoursMaskTriggersAndLength) {
    struct Case {
        const char* name;
        uint32_t mask;
        bool ignoreTriggers;
        float maxDistance;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    // A pane that only ray casts on every layer see.
    Box("Glass", {3, 0, 0}, {0.2f, 1, 1})->SetLayer(PhysicsWorld::IgnoreRaycastLayer);
    Frames(2);  // the new layer counts from the next step
    // Clears bit 3 from the default mask, leaving the wall as the first solid hit.
    const uint32_t notCrate = PhysicsWorld::DefaultRaycastLayers & ~(1u << 3);
    // Near faces are at x 1.5 for the area, 2.9 for the glass, 3.5 for the crate and 5.5 for the
    // wall. The glass shows up only under AllLayers; the default mask passes it by and reaches the
    // crate.
    for (Case c : {Case{"nearest is the trigger", PhysicsWorld::AllLayers, false, 100, "Area", 1.5f},
                   Case{"triggers ignored", PhysicsWorld::AllLayers, true, 100, "Glass", 2.9f},
                   Case{"crate masked out", notCrate, true, 100, "Wall", 5.5f},
                   Case{"only the crate layer", 1u << 3, false, 100, "Crate", 3.5f},
                   Case{"too short", PhysicsWorld::DefaultRaycastLayers, true, 3.4f, nullptr, 0},
                   Case{"nothing on the mask", 1u << 9, false, 100, nullptr, 0},
                   Case{"default layers", PhysicsWorld::DefaultRaycastLayers, true, 100, "Crate", 3.5f}}) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction has length 2 on purpose: distances must still come out in world units, 3.5
        // for the crate and not 1.75.
        bool found = physics.Raycast({0, 0, 0}, {2, 0, 0}, c.maxDistance, c.mask, c.ignoreTriggers, hit);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.Collider->gameObject().Name(), c.expected);
        EXPECT_NEAR(hit.Distance, c.distance, 1e-3f);
        // The ray runs from the origin along +x, so the hit's x equals its distance.
        EXPECT_NEAR(hit.Point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit.Normal.x, -1.0f, 1e-4f);
        EXPECT_NEAR(hit.Normal.Length(), 1.0f, 1e-4f);
    }
}

TEST_F(QueryTest, NormalOfATurnedFaceAndOfASphere) {
    GameObject* ramp = Box("Ramp", {0, -5, 0}, {4, 1, 4});
    ramp->transform().SetRotation(Quat::Euler(0, 0, 30));
    Sphere("Ball", {0, 10, 0}, 1);
    Frames(2);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 0, 0}, Vec3::Down(), 20, PhysicsWorld::AllLayers, true, hit));
    Vec3 up = ramp->transform().Up();
    EXPECT_NEAR(Vec3::Dot(hit.Normal, up), 1.0f, 1e-4f);
    // Measured straight down, half the ramp's thickness is 0.5 / cos 30°, about 0.577, so the ray
    // travels about 4.423.
    EXPECT_NEAR(hit.Distance, 5 - 0.5f / std::cos(30 * Deg2Rad), 1e-3f);

    ASSERT_TRUE(physics.Raycast({0.6f, 0, 0}, Vec3::Up(), 20, PhysicsWorld::AllLayers, true, hit));
    Vec3 expectedNormal = (hit.Point - Vec3(0, 10, 0)).Normalized();
    EXPECT_NEAR(Vec3::Dot(hit.Normal, expectedNormal), 1.0f, 1e-4f);
    // At x 0.6 the unit sphere's surface lies sqrt(1 - 0.36) = 0.8 below its centre, giving a
    // distance of 9.2.
    EXPECT_NEAR(hit.Distance, 10 - std::sqrt(1 - 0.36f), 1e-3f);
}

TEST_F(QueryTest, CapsuleAndSmallBoxHitsAreExact) {
    // Bullet's own convex casts are off by up to the margin; these come out exact.
    Walker("Hero", {0, 10, 0}, false);  // capsule radius 0.3, cap centres at y 9.5 and 10.5
    Box("Pebble", {0, 20, 0}, {0.1f, 0.1f, 0.1f});
    Frames(2);
    struct Case {
        const char* name;
        Vec3 origin, direction;
        float distance;
        Vec3 normal;
    };
    // Off centre, the ray at x 0.18 meets the lower cap sqrt(0.3² - 0.18²) = 0.24 below its centre
    // at y 9.5, so it travels 9.26 - 5 = 4.26. The normal is (0.18, -0.24) / 0.3 = (0.6, -0.8).
    // The pebble's top is at 20.05, hence 4.95 from y 25.
    for (Case c : {Case{"shaft", {-5, 10.2f, 0}, Vec3::Right(), 4.7f, Vec3::Left()},
                   Case{"top cap", {0, 15, 0}, Vec3::Down(), 4.2f, Vec3::Up()},
                   Case{"cap off centre", {0.18f, 5, 0}, Vec3::Up(), 4.5f - 0.24f, Vec3(0.6f, -0.8f, 0)},
                   Case{"tiny box", {0, 25, 0}, Vec3::Down(), 4.95f, Vec3::Up()}}) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(physics.Raycast(c.origin, c.direction, 100, PhysicsWorld::AllLayers, true, hit));
        EXPECT_NEAR(hit.Distance, c.distance, 1e-4f);
        EXPECT_NEAR(Vec3::Dot(hit.Normal, c.normal), 1.0f, 1e-4f);
    }
}

TEST_F(QueryTest, RaycastAllIsSortedByDistance) {
    // Cast from the far end, so the sorted order is the reverse of the order in which the objects
    // were created.
    auto hits = physics.RaycastAll({10, 0, 0}, Vec3::Left(), 100, PhysicsWorld::AllLayers, false);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.Collider->gameObject().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Wall", "Crate", "Area"}));
    EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(),
                               [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; }));
    // A zero direction gives no line to follow and must yield an empty list.
    EXPECT_TRUE(physics.RaycastAll({0, 0, 0}, Vec3::Zero(), 100, PhysicsWorld::AllLayers, false).empty());
}

TEST_F(QueryTest, OverlapSphereAndBoxFindTouchingCollidersOnly) {
    auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders) out.push_back(c->gameObject().Name());
        return out;
    };
    using Names = std::vector<std::string>;
    // The sphere spans x 1.8 to 4.2, reaching the area's face at 2.5 and the crate's at 3.5 but
    // not the wall's at 5.5. The vectors are compared element by element, so the order of the
    // results matters too.
    EXPECT_EQ(names(physics.OverlapSphere({3, 0, 0}, 1.2f, PhysicsWorld::AllLayers, false)), (Names{"Area", "Crate"}));
    EXPECT_EQ(names(physics.OverlapSphere({3, 0, 0}, 1.2f, PhysicsWorld::AllLayers, true)), (Names{"Crate"}));
    EXPECT_EQ(names(physics.OverlapSphere({3, 0, 0}, 1.2f, 1u << 0, false)), (Names{"Area"}));
    // Bounding boxes of sphere and crate overlap here, the shapes do not.
    EXPECT_TRUE(physics.OverlapSphere({3.0f, 0.9f, 0.9f}, 0.6f, PhysicsWorld::AllLayers, true).empty());
    // The crate ends at x 4.5 and the wall begins at 5.5, so the box must reach more than 0.5 to
    // each side of x 5 to touch both.
    EXPECT_EQ(names(physics.OverlapBox({5, 0, 0}, {1.2f, 0.1f, 0.1f}, Quat::Identity(), PhysicsWorld::AllLayers, false)),
              (Names{"Crate", "Wall"}));
    // Turned a quarter, the long box reaches across z instead of x.
    EXPECT_TRUE(physics.OverlapBox({5, 0, 0}, {1.2f, 0.1f, 0.1f}, Quat::Euler(0, 90, 0), PhysicsWorld::AllLayers, false)
                    .empty());
}

}  // namespace
