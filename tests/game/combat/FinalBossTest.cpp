/*
 * Flies the final boss and checks that the hidden turrets rise, arm and sink at the right moments
 * of the flight. MakeTurret and MakeBoss build the two sides, which the tests never connect by
 * hand; Attack starts the flight, and Fly steps it while noting when each state changes. Other
 * tests end the flight early, by destroying the boss or loading another scene. The last test
 * concerns a computer whose screen goes dark and whose animator is removed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/AttackAbility.h"
#include "game/combat/AttackController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/FinalBossActivateTurretsAttackAbility.h"
#include "game/combat/FinalBossComputerController.h"
#include "game/combat/HiddenTurretController.h"
#include "game/combat/RotateToTarget.h"
#include "tests/game/combat/EnemyFixture.h"

namespace hw::test {
namespace {

// Plain pointers into the scene that own nothing, valid only while the turret's objects live. The
// three questions are separate because the stages are: a turret can be raised and aiming well
// before it is armed.
struct Turret {
    HiddenTurretController* controller;
    Animator* animator;
    EnemyController* brain;
    RotateToTarget* aim;

    bool Raised() const { return animator->GetBool("activated"); }
    bool Aiming() const { return aim->Enabled(); }
    bool Armed() const { return brain->Enabled(); }
};

class FinalBossTest : public EnemyFixture {
protected:
    // A sunk turret: the brain and the aim on a child, both switched off as the template has them.
    Turret MakeTurret(const Vec3& at) {
        BuildScope build(scene);
        GameObject* root = MakeObject("HiddenTurret", "Untagged", at);
        auto* animator = root->AddComponent<Animator>();
        auto* controller = root->AddComponent<HiddenTurretController>();
        GameObject* gun = scene.CreateObject("Gun", &root->transform());
        // The tag sits on the gun, which carries the brain; the root with the animator stays
        // untagged.
        gun->SetTag("Enemy");
        auto* ability = gun->AddComponent<AttackAbility>();
        ability->SetMaximumPrefireDelay(0.0f);
        ability->SetCooldown(0.5f);
        ability->SetBulletTemplate("Bullet");
        ability->SetAttackType(AttackType::VectorToTarget);
        gun->AddComponent<AttackController>()->SetAbilities({ability});
        auto* aim = gun->AddComponent<RotateToTarget>();
        aim->SetObjectToRotate(gun);
        auto* brain = gun->AddComponent<EnemyController>();
        // Off before any frame runs, so an enabled brain or aim later on shows that the turret was
        // activated during the flight.
        brain->SetEnabled(false);
        aim->SetEnabled(false);
        return {controller, animator, brain, aim};
    }
    FinalBossActivateTurretsAttackAbility* MakeBoss(float flight) {
        BuildScope build(scene);
        GameObject* boss = MakeWalker("BossFinal", "Enemy", {0, 0, 0});
        auto* ability = boss->AddComponent<FinalBossActivateTurretsAttackAbility>();
        ability->SetMaximumPrefireDelay(0.0f);
        // The duration is the length of the whole flight; the turrets' times follow from it.
        ability->SetDuration(flight);
        ability->SetBulletTemplate("Bullet");
        return ability;
    }
    // Seconds of the flight at which each turret state first changed.
    struct Timeline {
        // -1 means the change was not seen. Recorded times begin at one frame, 0.02, so the sign
        // alone tells the two apart.
        float raised = -1, armed = -1, sunk = -1, landed = -1, firstShot = -1;
    };
    // Needs a hero in the scene, since the attack is aimed at the object tagged "Player". Times
    // count from the attack.
    Timeline Fly(FinalBossActivateTurretsAttackAbility& boss, const Turret& turret, float seconds) {
        Timeline line;
        boss.Attack(scene.FindWithTag("Player"));
        // The small allowance keeps rounding in the summed time from dropping the last frame.
        for (float t = ArenaFrame; t <= seconds + 1e-4f; t += ArenaFrame) {
            // States are read before the frame and compared after it, so a change is stamped with
            // the time at which its frame ends.
            const bool wasRaised = turret.Raised(), wasArmed = turret.Armed(), wasActive = boss.Active();
            Frame();
            if (!wasRaised && turret.Raised()) line.raised = t;
            if (!wasArmed && turret.Armed()) line.armed = t;
            if (wasRaised && !turret.Raised()) line.sunk = t;
            if (wasActive && !boss.Active()) line.landed = t;
            // Counts bullets of any origin, which works because the boss itself does not fire.
            if (line.firstShot < 0 && CountNamed("Bullet") > 0) line.firstShot = t;
        }
        return line;
    }
};

TEST_F(FinalBossTest, AFiveSecondFlightRaisesArmsAndSinksTheTurretsOnTime) {
    MakeHero({3, 0, 3});
    Turret turret = MakeTurret({-2, 0, 2});
    auto* boss = MakeBoss(5.0f);
    Frame();
    // Runs half a second past the landing, so the final states are checked after everything has
    // settled. Arming comes 1.5 s after the rise at 0.3 s, and sinking 0.3 s before the landing:
    // 5.0 - 0.3 = 4.7.
    Timeline line = Fly(*boss, turret, 5.5f);
    EXPECT_NEAR(line.raised, 0.3f, 0.03f);
    EXPECT_NEAR(line.armed, 1.8f, 0.05f);
    EXPECT_NEAR(line.firstShot, 1.8f, 0.1f) << "the armed turret fires at once";
    EXPECT_NEAR(line.sunk, 4.7f, 0.03f);
    EXPECT_NEAR(line.landed, 5.0f, 0.03f);
    EXPECT_FALSE(turret.Armed());
    EXPECT_FALSE(turret.Aiming());
    EXPECT_NEAR(boss->transform().Position().y, 0.0f, 0.05f);
    const Vec3 at = boss->TargetPosition();
    EXPECT_NEAR(boss->transform().Position().x, at.x, 0.05f);
    EXPECT_NEAR(boss->transform().Position().z, at.z, 0.05f);
    EXPECT_GT(boss->GetCurrentCooldown(), 990.0f) << "the boss's own cooldown was parked";
}

TEST_F(FinalBossTest, TheTurretsAimAsSoonAsTheyRiseAndTheBossClimbsForHalfTheFlight) {
    MakeHero({3, 0, 3});
    Turret turret = MakeTurret({-2, 0, 2});
    auto* boss = MakeBoss(3.0f);
    Frame();
    boss->Attack(scene.FindWithTag("Player"));
    // 17 frames, just past the rise at 0.3 s and long before the arming at 1.8 s.
    Advance(0.34f);
    EXPECT_TRUE(turret.Raised());
    EXPECT_TRUE(turret.Aiming());
    EXPECT_FALSE(turret.Armed());
    // Not yet armed, its brain has not looked for the hero; the gun follows him all the same.
    const Vec3 gun = turret.aim->transform().Position();
    const Vec3 towardsHero = (Vec3(3, RotateToTarget::AimHeight, 3) - gun).Normalized();
    // A dot product above 0.999 means the gun points within about 2.6 degrees of the hero.
    EXPECT_GT(Vec3::Dot(turret.aim->transform().Forward(), towardsHero), 0.999f);
    Advance(1.16f);  // 1.5 s: the top of the climb
    EXPECT_NEAR(boss->transform().Position().y, 1.5f, 0.05f);
    EXPECT_FALSE(boss->IsAttacking()) << "the boss itself neither strikes nor fires";
}

TEST_F(FinalBossTest, ATwoSecondFlightNeverArmsTheTurrets) {
    MakeHero({3, 0, 3});
    Turret turret = MakeTurret({-2, 0, 2});
    auto* boss = MakeBoss(2.0f);
    Frame();
    // Sinking is due at 2.0 - 0.3 = 1.7 s, before the arming at 1.8 s. Running on to 3 s shows
    // that the arming does not simply come late.
    Timeline line = Fly(*boss, turret, 3.0f);
    EXPECT_NEAR(line.raised, 0.3f, 0.03f);
    EXPECT_NEAR(line.sunk, 1.7f, 0.03f);
    EXPECT_LT(line.armed, 0.0f);
    EXPECT_LT(line.firstShot, 0.0f);
    // The pending call itself must be gone, not merely without effect.
    EXPECT_FALSE(turret.controller->IsInvoking("ActivateTurrent"));
}

TEST_F(FinalBossTest, KillingTheBossMidFlightSinksAndDisarmsEveryTurret) {
    MakeHero({3, 0, 3});
    std::vector<Turret> turrets = {MakeTurret({-2, 0, 2}), MakeTurret({2, 0, -2})};
    auto* boss = MakeBoss(5.0f);
    Frame();
    boss->Attack(scene.FindWithTag("Player"));
    // 2.5 s lies between the arming at 1.8 s and the sinking at 4.7 s, so the turrets are at their
    // most active when the boss goes.
    Advance(2.5f);
    for (const Turret& t : turrets) ASSERT_TRUE(t.Armed());
    Destroy(&boss->gameObject());
    Frame();
    for (const Turret& t : turrets) {
        EXPECT_FALSE(t.Raised());
        EXPECT_FALSE(t.Armed());
        EXPECT_FALSE(t.Aiming());
    }
    const int shots = CountNamed("Bullet");
    // At a cooldown of 0.5 s a turret still armed would fire again within this second. The count
    // may fall as bullets vanish, so only a rise fails.
    Advance(1.0f);
    EXPECT_LE(CountNamed("Bullet"), shots) << "no turret fires again";
}

TEST_F(FinalBossTest, LeavingTheRoomMidFlightUnloadsBossAndTurretsCleanly) {
    MakeHero({3, 0, 3});
    MakeTurret({-2, 0, 2});
    MakeTurret({2, 0, -2});
    auto* boss = MakeBoss(5.0f);
    Frame();
    boss->Attack(scene.FindWithTag("Player"));
    Advance(2.5f);
    // The next scene builds nothing, so any object found in it must have been carried over or
    // created during the unloading.
    runtime.RegisterScene("Next", [](Scene&) {});
    runtime.LoadSceneNow("Next");
    Frames(3);
    // The runtime is asked for its scene again, so the check looks at the one current after the
    // load.
    EXPECT_TRUE(runtime.GetScene().Objects().empty());
}

TEST_F(FinalBossTest, TheComputerTurnedOffShowsItsDarkScreenAndStopsAnimating) {
    GameObject* computer = MakeObject("FinalBossComputer", "Untagged", {0, 0, 0});
    auto* animator = computer->AddComponent<Animator>();
    Ref<Animator> watched(animator);
    GameObject* screen = scene.CreateObject("Screen", &computer->transform());
    auto* renderer = screen->AddComponent<MeshRenderer>();
    renderer->SetMaterial(Material::Create(ShaderKind::Unlit, {0.2f, 0.9f, 0.3f, 1}));
    auto dark = Material::Create(ShaderKind::Unlit, Color::Black());
    auto* controller = computer->AddComponent<FinalBossComputerController>();
    controller->SetOffMaterial(dark);
    controller->SetMeshToOff(renderer);
    controller->TurnOff();
    EXPECT_EQ(renderer->Material(), dark);
    // The animator is disabled at once but removed by the next frame, so the plain pointer is used
    // for the last time here and the watching reference takes over.
    EXPECT_FALSE(animator->Enabled());
    Frame();
    EXPECT_FALSE(watched);
    controller->TurnOff();  // again: nothing left to stop
    EXPECT_EQ(renderer->Material(), dark);
}

}  // namespace
}  // namespace hw::test
