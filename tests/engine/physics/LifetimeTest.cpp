/*
 * Checks when colliders enter and leave the physics world as components, objects, scenes and the
 * runtime come and go. Presence is observed from outside, through ray casts and ObjectCount. Some
 * checks follow a change directly and others wait for frames, and that difference is part of what
 * is tested.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace hw;
using namespace hw::test;

namespace {

class LifetimeTest : public PhysicsTest {};

TEST_F(LifetimeTest, CollidersJoinWhileActiveAndLeaveWhenDisabledOrDestroyed) {
    GameObject* crate = Box("Crate", {0, 0, 0}, {1, 1, 1});
    auto* box = crate->GetComponent<BoxCollider>();
    EXPECT_EQ(physics.ObjectCount(), 1);
    RaycastHit hit;
    // Writes into the shared hit and sees all layers, triggers included, so a miss means the box
    // has left the world.
    auto rayHits = [&] { return physics.Raycast({0, 5, 0}, Vec3::Down(), 10, PhysicsWorld::AllLayers, false, hit); };
    EXPECT_TRUE(rayHits());

    box->SetEnabled(false);
    EXPECT_FALSE(box->Registered());
    EXPECT_FALSE(rayHits());
    box->SetEnabled(true);
    crate->SetActive(false);
    // No frame runs between the change and the ray, so leaving and rejoining must take effect at
    // once.
    EXPECT_FALSE(rayHits());
    crate->SetActive(true);
    EXPECT_TRUE(rayHits());

    Destroy(crate);
    Frames(1);
    EXPECT_EQ(physics.ObjectCount(), 0);
}

TEST_F(LifetimeTest, StaticCollidersFollowTheirTransformScaleAndLayerAtTheNextStep) {
    GameObject* lift = Box("Lift", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    // Only layer 0 is on this mask, which is why the later move to layer 4 makes the lift vanish
    // from it.
    auto down = [&](float x) { return physics.Raycast({x, 5, 0}, Vec3::Down(), 10, 1u << 0, false, hit); };
    ASSERT_TRUE(down(0));
    lift->transform().SetPosition({3, 0, 0});
    lift->transform().SetLocalScale({1, 2, 1});
    Frames(2);
    EXPECT_FALSE(down(0));
    ASSERT_TRUE(down(3));
    // The y scale of 2 doubles the half height from 0.5 to 1, so the top is at y 1.
    EXPECT_NEAR(hit.Point.y, 1.0f, 1e-4f);
    lift->SetLayer(4);
    Frames(2);
    EXPECT_FALSE(down(3));
    EXPECT_TRUE(physics.Raycast({3, 5, 0}, Vec3::Down(), 10, 1u << 4, false, hit));
}

TEST_F(LifetimeTest, SceneLoadLeavesOnlySurvivorsInTheWorld) {
    runtime.RegisterScene("Room", [](Scene& s) {
        for (int i = 0; i < 4; ++i) {
            GameObject* o = s.CreateObject("Crate");
            o->transform().SetPosition({float(i) * 2, 0, 0});
            o->AddComponent<BoxCollider>();
            if (i % 2) o->AddComponent<Rigidbody>();
        }
        s.CreateObject("Area")->AddComponent<SphereCollider>()->SetIsTrigger(true);
    });
    GameObject* keeper = Sphere("Keeper", {0, 50, 0}, 0.5f);
    keeper->SetSurvivesLoad(true);
    runtime.LoadSceneNow("Room");
    Frames(3);
    // Four crates, the area and the keeper make 6; a crate with a Rigidbody still counts once.
    EXPECT_EQ(physics.ObjectCount(), 6);
    runtime.LoadSceneNow("Room");
    // Checked without a frame in between: the old room's objects must already be gone, or the
    // count would be higher.
    EXPECT_EQ(physics.ObjectCount(), 6);
    Frames(3);
    runtime.LoadScene("Room");
    Frames(1);
    EXPECT_EQ(physics.ObjectCount(), 6);
}

TEST(PhysicsTeardown, RuntimeGoingAwayWithLiveBodiesAndTriggersIsClean) {
    for (bool bodyFirst : {true, false}) {
        Runtime runtime;
        Scene& scene = runtime.GetScene();
        GameObject* hero = scene.CreateObject("Hero");
        // Component order decides which destructor runs first during the teardown.
        if (bodyFirst) hero->AddComponent<Rigidbody>();
        hero->AddComponent<CapsuleCollider>();
        if (!bodyFirst) hero->AddComponent<Rigidbody>();
        scene.CreateObject("Sensor", &hero->transform())->AddComponent<SphereCollider>()->SetIsTrigger(true);
        scene.CreateObject("Floor")->AddComponent<BoxCollider>();
        for (int i = 0; i < 5; ++i) runtime.Tick(FrameTime);
        // The hero's capsule and body count as one object, next to the sensor and the floor.
        EXPECT_EQ(runtime.Service<PhysicsWorld>().ObjectCount(), 3);
    }
}

}  // namespace
