/*
 * Checks that the camera keeps a fixed offset to a target it finds by name, and that a shake moves
 * it around that point for a short time. The fixture puts camera and follower on one object and
 * leaves the hero out, so each test decides when the target appears. The first frame with a target
 * settles the offset, unless SetDistance has given one, and later frames add it to the target's
 * position. Tests therefore set the pose or distance first, then make the hero, then tick.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/platform/EffectsSetting.h"
#include "game/platform/PrefStore.h"
#include "game/presentation/CameraFollowTo.h"

using namespace hw;

namespace {

class CameraFollowToTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* cameraObject = scene.CreateObject("Main Camera");
        // This pose is what the expected offsets are worked out from: with the hero at the origin
        // the offset is (0, 8, -6).
        cameraObject->transform().SetPosition({0, 8, -6});
        cameraObject->transform().SetEulerAngles({50, 0, 0});
        camera = cameraObject->AddComponent<Camera>();
        follow = cameraObject->AddComponent<CameraFollowTo>();
        // The target is given by name, so it need not exist yet.
        follow->SetObjectNameToFollow("Player");
    }
    GameObject* MakeHero(const Vec3& at) {
        GameObject* hero = scene.CreateObject("Player");
        hero->transform().SetPosition(at);
        return hero;
    }
    Vec3 CameraPosition() const { return camera->transform().Position(); }
    void Frame() { runtime.Tick(0.02f); }

    Runtime runtime;
    Scene& scene = runtime.GetScene();
    Camera* camera = nullptr;
    CameraFollowTo* follow = nullptr;
};

TEST_F(CameraFollowToTest, StaysDarkUntilTheTargetExistsThenKeepsTheSceneOffset) {
    // Without a target the camera component stays disabled, so nothing is drawn from the wrong
    // place.
    Frame();
    Frame();
    EXPECT_FALSE(camera->Enabled());
    EXPECT_FALSE(follow->HasTarget());

    GameObject* hero = MakeHero({1, 0, 2});
    Frame();
    EXPECT_TRUE(camera->Enabled());
    // Camera minus hero: (0, 8, -6) - (1, 0, 2) = (-1, 8, -8).
    EXPECT_EQ(follow->Distance(), (Vec3{-1, 8, -8}));

    const Quat rotation = camera->transform().Rotation();
    hero->transform().SetPosition({3, 0.5f, -1});
    Frame();
    // The new hero position plus the offset: (3, 0.5, -1) + (-1, 8, -8) = (2, 8.5, -9). Height is
    // followed too, and the rotation stays as it was.
    EXPECT_EQ(CameraPosition(), (Vec3{2, 8.5f, -9}));
    EXPECT_EQ(camera->transform().Rotation(), rotation);
}

// The scene's pose frames the room's middle; a hero who starts at the foot of a tall room lies
// below the screen and would be followed there for good. His offset slides over the ground
// only, so the camera keeps its height and never turns.
TEST_F(CameraFollowToTest, AHeroWhoStartsOutOfTheScreenIsBroughtIntoIt) {
    for (const Vec3& start : {Vec3{0, 0, -9}, Vec3{14, 0, 1}, Vec3{-3, 0, 16}}) {
        // A fresh scene for each start, because the offset is settled when the target first
        // appears.
        Runtime run;
        Scene& s = run.GetScene();
        GameObject* cameraObject = s.CreateObject("Main Camera");
        cameraObject->transform().SetPosition({0, 8, -6});
        cameraObject->transform().SetEulerAngles({50, 0, 0});
        auto* view = cameraObject->AddComponent<Camera>();
        auto* follower = cameraObject->AddComponent<CameraFollowTo>();
        follower->SetObjectNameToFollow("Player");
        const Vec3 before = view->WorldToScreenPoint(start, 1280, 720);
        // Makes sure the case is a real one: the start lies behind the camera or beyond an edge of
        // the 1280 by 720 screen.
        ASSERT_TRUE(before.z <= 0 || before.x < 0 || before.x > 1280 || before.y < 0 || before.y > 720);
        s.CreateObject("Player")->transform().SetPosition(start);
        run.Tick(0.02f);
        const Vec3 seen = view->WorldToScreenPoint(start, 1280, 720);
        EXPECT_GT(seen.z, 0);
        // The hero must land in an inner part of the screen, x from 320 to 960 and y from 216 to
        // 446.4, with one pixel allowed for rounding.
        EXPECT_GE(seen.x, 0.25f * 1280 - 1);
        EXPECT_LE(seen.x, 0.75f * 1280 + 1);
        EXPECT_GE(seen.y, 0.3f * 720 - 1);
        EXPECT_LE(seen.y, 0.62f * 720 + 1);
        EXPECT_FLOAT_EQ(follower->Distance().y, 8.0f);
    }
}

TEST_F(CameraFollowToTest, FixedOffsetIsUsedAsSet) {
    // A distance set beforehand replaces the one taken from the scene: (1, 0, 1) + (0, 5, -5) =
    // (1, 5, -4).
    follow->SetDistance({0, 5, -5});
    MakeHero({1, 0, 1});
    Frame();
    EXPECT_EQ(CameraPosition(), (Vec3{1, 5, -4}));
}

TEST_F(CameraFollowToTest, DisabledFollowLeavesTheCameraFreeAndSnapsBackWhenEnabled) {
    GameObject* hero = MakeHero({0, 0, 0});
    Frame();
    follow->SetEnabled(false);
    hero->transform().SetPosition({0, -3, 1});
    Frame();
    // The hero has moved, but the camera keeps the place it had from the first frame.
    EXPECT_EQ(CameraPosition(), (Vec3{0, 8, -6}));

    follow->SetEnabled(true);
    Frame();
    // One frame is enough to catch up, with no gliding, and the old offset still holds: (0, -3, 1)
    // + (0, 8, -6) = (0, 5, -5).
    EXPECT_EQ(CameraPosition(), (Vec3{0, 5, -5}));
}

TEST_F(CameraFollowToTest, CameraStaysWhereItWasWhenTheTargetIsDestroyed) {
    GameObject* hero = MakeHero({0, 0, 0});
    Frame();
    hero->transform().SetPosition({2, 0, 0});
    Frame();
    Destroy(hero);
    // The camera keeps its last followed place, (2, 0, 0) + (0, 8, -6), and does not fall back to
    // its starting pose.
    Frame();
    Frame();
    EXPECT_FALSE(follow->HasTarget());
    EXPECT_EQ(CameraPosition(), (Vec3{2, 8, -6}));
}

}  // namespace

// A shake jolts the camera about its follow point without turning it, on real time (so also
// through a hit pause), and settles back; with calm effects chosen there is no shake.
TEST_F(CameraFollowToTest, AShakeJoltsTheCameraAndSettlesUnlessEffectsAreCalm) {
    PrefStore::OpenInMemory();
    follow->SetDistance({0, 5, -5});
    MakeHero({0, 0, 0});
    Frame();
    const Quat rotation = camera->transform().Rotation();
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "lively");
        EffectsSetting::SetCalm(calm);
        CameraFollowTo::ShakeCamera(0.8f);
        // Scaled time stands still as in a hit pause, so any movement seen in the next ten frames
        // must run on real time.
        Time::SetTimeScale(0);
        float furthest = 0;
        for (int i = 0; i < 10; ++i) {
            Frame();
            // Keeps the largest distance from the follow point, since a single frame of a shake
            // may happen to lie close to it.
            furthest = std::max(furthest, (CameraPosition() - Vec3{0, 5, -5}).Length());
        }
        Time::SetTimeScale(1);
        // One check for both passes: lively effects must pass 0.02, calm ones must not.
        EXPECT_EQ(furthest > 0.02f, !calm);
        EXPECT_LT(furthest, 0.2f) << "a jolt, not a jump";
        EXPECT_EQ(camera->transform().Rotation(), rotation);
        // Another 0.8 s lets the shake die out. The camera must then be exactly back, which also
        // gives the second pass a clean start.
        for (int i = 0; i < 40; ++i) Frame();
        EXPECT_EQ(CameraPosition(), (Vec3{0, 5, -5})) << "settled";
    }
}
