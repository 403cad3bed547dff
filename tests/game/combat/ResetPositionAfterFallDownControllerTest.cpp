/*
 * Walks, places or jumps a hero at the edge of a hole and checks the fall: its cost, the frozen
 * camera, the return to the last safe position, and the outcome when the fall is fatal. While the
 * hero stands on floor with more floor ahead, the position is saved. A fall switches off the
 * controller and the camera follower, and recovery or a resurrection switches them on again.
 */
#include "tests/game/combat/HeroFixture.h"

using namespace hw;
using namespace hw::test;

namespace {

// A floor that ends at x = 1; beyond it is a hole.
class FallRecoveryTest : public HeroFixture {
protected:
    FallRecoveryTest() {
        runtime.RegisterScene("GameOverScene", [](Scene&) {});
        AddFloor(-4, 1, -2, 2);
    }
    // Walks the hero towards the hole until it has fallen.
    void WalkIntoTheHole() {
        Stick(1, 0);
        // The cap of 200 frames makes a hero that does not fall a failure instead of an endless
        // loop.
        for (int i = 0; i < 200 && !hero.FallRecovery->Fallen(); ++i) Frame();
        ReleaseStick();
        // A failed ASSERT leaves this helper, not the test that called it, so the calling test
        // runs on after the failure.
        ASSERT_TRUE(hero.FallRecovery->Fallen());
    }
    Vec3 CameraPosition() const { return follow->transform().Position(); }
};

TEST_F(FallRecoveryTest, FallCostsOneHealthAndPutsTheHeroBackOnSafeFloor) {
    SpawnHero();
    // Taken before the fall, to check later that the camera takes up the same distance again.
    const Vec3 offset = CameraPosition() - HeroPosition();
    WalkIntoTheHole();

    EXPECT_TRUE(Logged("Message: Falling"));
    EXPECT_FLOAT_EQ(hero.Health->GetHealth(), 9.0f);
    EXPECT_FALSE(hero.Controller->Enabled());
    EXPECT_FALSE(follow->Enabled());
    EXPECT_EQ(hero.Anim->CurrentStateName(), "Fall");
    EXPECT_FALSE(hero.Anim->GetBool("run"));
    const Vec3 cameraAtFall = CameraPosition();
    // Saved only while there was floor 0.4 ahead as well.
    const Vec3 safe = hero.FallRecovery->LastSavePosition();
    // The floor ends at x = 1 and the probe reaches 0.4 ahead, so 0.6 is the farthest position
    // that can be saved. The lower limit shows that saving went on until close to that point.
    EXPECT_LE(safe.x, 0.6f);
    EXPECT_GT(safe.x, 0.4f);

    // Still fallen after 1.4 s and back after 1.6 s: recovery takes about 1.5 s.
    Advance(1.4f);
    EXPECT_TRUE(hero.FallRecovery->Fallen());
    EXPECT_LT(HeroPosition().y, -1.0f);
    EXPECT_EQ(CameraPosition(), cameraAtFall);

    Advance(0.2f);
    EXPECT_FALSE(hero.FallRecovery->Fallen());
    EXPECT_TRUE(hero.Controller->Enabled());
    EXPECT_TRUE(follow->Enabled());
    EXPECT_EQ(hero.Anim->CurrentStateName(), "Idle");
    Advance(0.2f);
    EXPECT_NEAR(HeroPosition().x, safe.x, 0.01f);
    EXPECT_NEAR(HeroPosition().y, 0.0f, 0.05f);
    // The speed gathered in the fall must be cleared, or the hero would hit the floor with it on
    // return.
    EXPECT_NEAR(hero.Rb->Velocity().y, 0.0f, 0.5f);
    EXPECT_NEAR(hero.Body->transform().Forward().x, 1.0f, 1e-4f);  // facing as before
    const Vec3 followed = CameraPosition() - HeroPosition();
    EXPECT_NEAR(followed.x, offset.x, 1e-4f);
    EXPECT_NEAR(followed.y, offset.y, 1e-4f);
    EXPECT_NEAR(followed.z, offset.z, 1e-4f);
    EXPECT_FLOAT_EQ(hero.Health->GetHealth(), 9.0f);
}

TEST_F(FallRecoveryTest, StandingOnTheFloorNeverFalls) {
    SpawnHero();
    Advance(3.0f);
    EXPECT_FALSE(hero.FallRecovery->Fallen());
    EXPECT_FLOAT_EQ(hero.Health->GetHealth(), 10.0f);
    EXPECT_GT(HeroPosition().y, ResetPositionAfterFallDownController::FallHeight);
    EXPECT_FALSE(Logged("Message: Falling"));
}

// Beyond the edge lies a lower floor part, its top 0.4 down: the hero steps down onto it and,
// below the fall height but on floor, is left alone.
TEST_F(FallRecoveryTest, LowerFloorPartBelowTheFallHeightIsNoFall) {
    GameObject* lower = scene.CreateObject("LowerFloor");
    lower->SetLayer(FloorLayer);
    // A box one unit high centred at -0.9 has its top at -0.4. Four units wide around x = 3, it
    // begins at x = 1, right where the upper floor ends.
    lower->transform().SetPosition({3, -0.9f, 0});
    lower->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
    SpawnHero();
    Stick(1, 0);
    Advance(1.0f);
    ReleaseStick();
    Advance(1.0f);
    EXPECT_GT(HeroPosition().x, 1.5f);
    EXPECT_NEAR(HeroPosition().y, -0.4f, 0.05f);
    EXPECT_FALSE(hero.FallRecovery->Fallen());
    EXPECT_FLOAT_EQ(hero.Health->GetHealth(), 10.0f);
    EXPECT_FALSE(Logged("Message: Falling"));
}

TEST_F(FallRecoveryTest, EdgeFacingTheHoleIsNotSaved) {
    hero = BuildHero(scene, {0, 0, 0});
    hero.Controller->RotateBody(Quat::AngleAxis(90, Vec3::Up()));
    Advance(0.2f);
    // Facing +x, the probe lands at 1.2, over the hole, so the old position is kept. Turned to -x,
    // it lands at 0.4, on floor, and the very same spot is saved.
    hero.Object->transform().SetPosition({0.8f, HeroPosition().y, 0});
    Advance(0.2f);
    EXPECT_NEAR(hero.FallRecovery->LastSavePosition().x, 0.0f, 1e-4f);

    hero.Controller->RotateBody(Quat::AngleAxis(-90, Vec3::Up()));
    Advance(0.1f);
    EXPECT_NEAR(hero.FallRecovery->LastSavePosition().x, 0.8f, 1e-4f);
}

TEST_F(FallRecoveryTest, JumpThatEndsOverTheHoleFalls) {
    SpawnHero({0.3f, 0, 0});
    Stick(1, 0);
    Frame();
    hero.Controller->Jump();
    // From 0.3 the hero covers about 1.75 units and is well past the edge. The jump holds him up,
    // so the fall may begin only when it ends.
    Advance(0.5f);
    EXPECT_GT(HeroPosition().x, 1.5f);  // over the hole, still held up
    EXPECT_FALSE(hero.FallRecovery->Fallen());
    for (int i = 0; i < 50 && !hero.FallRecovery->Fallen(); ++i) Frame();
    EXPECT_TRUE(hero.FallRecovery->Fallen());
    EXPECT_TRUE(Logged("Message: Falling"));
    ReleaseStick();
    Advance(1.6f);
    EXPECT_LT(HeroPosition().x, 1.0f);
    EXPECT_NEAR(HeroPosition().y, 0.0f, 0.05f);
}

TEST_F(FallRecoveryTest, FatalFallWithoutMedicalKitEndsTheRun) {
    // With one health left, the fall's cost of one is fatal.
    GameData::SavePlayer(PlayerData{1, 10, 0, 0, 0, 0});
    SpawnHero();
    Ref<GameObject> object(hero.Object);
    WalkIntoTheHole();
    EXPECT_LE(hero.Health->GetHealth(), 0.0f);
    Advance(1.1f);
    EXPECT_FALSE(object);
    EXPECT_EQ(SceneFader::Instance().RequestedScene(), "GameOverScene");
}

TEST_F(FallRecoveryTest, HeroResurrectedAfterAFatalFallLeavesTheHole) {
    GameData::SavePlayer(PlayerData{1, 10, 0, 0, 0, 0});
    Inventory::GetInstance().AddItem(LevelObjectType::MedicalKit, 1);
    SpawnHero();
    WalkIntoTheHole();
    const Vec3 safe = hero.FallRecovery->LastSavePosition();
    // Shorter than the 1.5 s of an ordinary recovery, so it is the resurrection that brings the
    // hero out of the hole.
    Advance(1.1f);
    EXPECT_FALSE(hero.FallRecovery->Fallen());
    EXPECT_TRUE(hero.Controller->Enabled());
    EXPECT_TRUE(follow->Enabled());
    EXPECT_FLOAT_EQ(hero.Health->GetHealth(), 10.0f);
    Advance(0.2f);
    EXPECT_NEAR(HeroPosition().x, safe.x, 0.01f);
    EXPECT_NEAR(HeroPosition().y, 0.0f, 0.05f);
    EXPECT_FALSE(SceneFader::Instance().InProgress());
}

}  // namespace
