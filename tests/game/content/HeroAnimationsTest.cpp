/*
 * Drives the hero's animator through a bare runtime, without a room, and checks both the state it
 * is in and the pose it gives the model. The animator sits on the body while the pose is read from
 * the child named HeroModel, and each test changes a parameter or plays a state, then lets time
 * pass with Run().
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "game/content/HeroAnimations.h"

using namespace hw;

namespace {
// The members depend on each other in this order: the runtime must exist before its scene can
// create the objects.
struct HeroPoses : ::testing::Test {
    Runtime runtime;
    GameObject* body = runtime.GetScene().CreateObject("Body");
    GameObject* model = runtime.GetScene().CreateObject(HeroModel, &body->transform());
    Animator* animator = body->AddComponent<Animator>();
    void SetUp() override { SetUpHeroAnimator(*animator); }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) runtime.Tick(0.02f);
    }
};
}  // namespace

TEST_F(HeroPoses, TheRunFlagSwitchesBetweenIdleAndRun) {
    Run(0.1f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetBool("run", true);
    Run(0.1f);
    EXPECT_TRUE(animator->IsInState("Run"));
    EXPECT_NEAR(model->transform().LocalEulerAngles().x, 8, 0.5) << "leans into the run";
    animator->SetBool("run", false);
    Run(0.1f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // The angle between whole rotations shows a leftover on any axis.
    EXPECT_LT(Quat::Angle(model->transform().LocalRotation(), Quat::Identity()), 0.5f) << "the lean does not linger";
}

TEST_F(HeroPoses, OneShotsReturnToIdleAndDeathHolds) {
    for (const char* shot : {"MeleeAttack", "Shoot", "Throw", "Jump"}) {
        animator->Play(shot, 0, 0.0f);
        Run(0.04f);
        EXPECT_TRUE(animator->IsInState(shot)) << shot;
        // Long enough to outlast each of the four shots.
        Run(0.8f);
        EXPECT_TRUE(animator->IsInState("Idle")) << shot;
    }
    animator->Play("Die", 0, 0.0f);
    Run(2.0f);
    EXPECT_TRUE(animator->IsInState("Die"));
    Vec3 up = model->transform().LocalRotation() * Vec3::Up();
    EXPECT_NEAR(up.z, -1, 0.01) << "lies on its back";
}

TEST_F(HeroPoses, TheSwordSpeedQuickensTheStrike) {
    animator->SetFloat("melee_attack_speed", 3.0f);
    animator->Play("MeleeAttack", 0, 0.0f);
    // A strike of about 0.42 s played three times as fast ends within 0.14 s.
    Run(0.14f);  // a third of the strike at normal speed
    EXPECT_TRUE(animator->IsInState("Idle"));
}
