/*
 * Runs attack abilities in a small scene, stepped frame by frame, and checks when they fire, where
 * their projectiles go and how a controller shares turns between two of them. The usual order is
 * to create the attacker, configure it, run one frame so that Start sets up the timers, and then
 * attack. Projectiles are looked up after a further frame or after the configured delay. Loops
 * over several cases destroy the attacker and its projectiles before the next round, because the
 * lookups count whatever is in the scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "game/combat/AttackController.h"
#include "game/combat/MultiAttackAbility.h"
#include "tests/game/combat/CombatFixture.h"

namespace hw::test {
namespace {

class AttackAbilityTest : public CombatFixture {};

struct PrefireCase {
    float maximumPrefireDelay;
    float cooldown;
    float low;
    float high;
};

TEST_F(AttackAbilityTest, FirstAttackWaitsARandomPrefireDelayWithinItsBounds) {
    // The rows fit two bounds, each capped at maximumPrefireDelay: 1.5 times the cooldown, and the
    // larger of 1 and the cooldown. A cooldown of 1 gives 1.5 and 1. A cooldown of 0.2 gives 0.3
    // and 1, which is the crossed order. low and high hold the two in ascending order.
    const PrefireCase cases[] = {
        {2.0f, 1.0f, 1.0f, 1.5f},  // both bounds from the cooldown
        {2.0f, 4.0f, 2.0f, 2.0f},  // both bounds are 2
        {0.0f, 3.0f, 0.0f, 0.0f},  // ready at once
        {2.0f, 0.2f, 0.3f, 1.0f},  // crossed bounds: still drawn between them
        {0.5f, 1.0f, 0.5f, 0.5f},  // crossed bounds: never beyond the prefire bound
    };
    for (const PrefireCase& c : cases) {
        // Both start at the opposite end of the range, so the first wait inside it replaces them
        // and the spread measured afterwards comes from real draws.
        float shortest = c.high;
        float longest = c.low;
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            // Fixed seeds make the twenty draws the same on every run, so the spread check cannot
            // fail by chance.
            Random::Seed(seed);
            auto* ability = MakeAttacker("Enemy", {}, c.maximumPrefireDelay);
            ability->SetCooldown(c.cooldown);
            // Setup is called directly instead of through a frame, so no time has yet been taken
            // off the wait that is read next.
            ability->Setup();
            const float wait = ability->GetCurrentCooldown();
            EXPECT_GE(wait, c.low - 1e-6f) << c.maximumPrefireDelay << "/" << c.cooldown;
            EXPECT_LE(wait, c.high + 1e-6f) << c.maximumPrefireDelay << "/" << c.cooldown;
            EXPECT_FALSE(ability->IsAttacking());
            shortest = std::min(shortest, wait);
            longest = std::max(longest, wait);
        }
        // The waits spread over the range, so a room's enemies do not fire together.
        EXPECT_GE(longest - shortest, 0.5f * (c.high - c.low)) << c.maximumPrefireDelay << "/" << c.cooldown;
    }
}

TEST_F(AttackAbilityTest, PrefireDelayCountsDownInFrameTime) {
    auto* ability = MakeAttacker("Enemy", {}, 2.0f);
    // With a cooldown of 4 both prefire bounds are 2, which makes the random wait exact and lets
    // the test time it.
    ability->SetCooldown(4.0f);
    Frame();  // Start: exactly 2 s
    EXPECT_FALSE(ability->IsReady());
    Advance(1.96f);
    EXPECT_FALSE(ability->IsReady());
    Advance(0.04f);
    EXPECT_TRUE(ability->IsReady());
}

TEST_F(AttackAbilityTest, WithoutTemplateItStillAnimatesAndRunsItsTimers) {
    auto* ability = MakeAttacker("Enemy", {});
    ability->SetCooldown(1.0f);
    ability->SetDuration(0.5f);
    ability->SetCanMoveWhileAttacking(false);
    ability->SetAnimationName("Swing");
    // The animator sits on a child of the attacker, so this also covers the ability finding it
    // below its own object.
    GameObject* model = scene.CreateObject("Model", &ability->transform());
    auto* animator = model->AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", nullptr).AddState("Swing", nullptr);
    animator->SetController(controller);
    Frame();
    ASSERT_TRUE(ability->IsReady());
    EXPECT_TRUE(ability->CanMove());

    ability->Attack(nullptr);
    EXPECT_EQ(animator->CurrentStateName(), "Swing");
    EXPECT_FALSE(ability->IsReady());
    EXPECT_TRUE(ability->IsAttacking());
    EXPECT_FALSE(ability->CanMove());
    // Stops just short of the 0.5 s duration; the next step brings the total to 0.52 s.
    Advance(0.48f);
    EXPECT_FALSE(ability->CanMove());
    Advance(0.04f);
    EXPECT_TRUE(ability->CanMove()) << "the duration is over after 0.5 s of physics time";
    EXPECT_FALSE(ability->IsReady());
    // The total is now 1.02 s. The cooldown of 1 s therefore counts from the attack itself;
    // counted from the end of the duration it would last until 1.5 s.
    Advance(0.5f);
    EXPECT_TRUE(ability->IsReady());
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(AttackAbilityTest, CanMoveWhileAttackingKeepsTheAttackerFree) {
    auto* ability = MakeAttacker("Enemy", {});
    ability->SetDuration(1.0f);
    Frame();
    ability->Attack(nullptr);
    EXPECT_TRUE(ability->IsAttacking());
    // Moving while attacking is permitted unless switched off, as the setter is not called here.
    // No time has passed since the attack, so the 1 s duration is certainly still running.
    EXPECT_TRUE(ability->CanMove());
}

TEST_F(AttackAbilityTest, ProjectileComesAfterTheDelayPlacedAndTagged) {
    auto* ability = MakeAttacker("Enemy", {1, 0, 2});
    ability->SetBulletTemplate("Bullet");
    ability->SetDelay(0.3f);
    ability->SetRange(6.0f);
    Frame();
    ability->Attack(nullptr);
    // The delay is 0.3 s: nothing may exist at 0.28 s, and exactly one projectile at 0.32 s.
    Advance(0.28f);
    EXPECT_TRUE(Bullets().empty());
    Advance(0.04f);
    auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), 1u);
    // The projectile carries its attacker's tag, and its greatest distance is the ability's range.
    EXPECT_EQ(bullets[0]->FriendlyTag, "Enemy");
    EXPECT_FLOAT_EQ(bullets[0]->MaxDistance, 6.0f);

    // From a firing point of its own.
    GameObject* muzzle = MakeObject("Muzzle", "Untagged", {3, 1.2f, -1});
    ability->SetAttackFromPoint(muzzle);
    ability->SetRange(100.0f);
    // CreateBullet makes a projectile at once, without the delay that Attack keeps. With a firing
    // point set, it starts exactly there and gets no half unit of lift.
    BulletController* second = ability->CreateBullet();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->transform().Position(), Vec3(3, 1.2f, -1));
}

TEST_F(AttackAbilityTest, CreatedBulletStartsHalfAUnitAboveTheAttacker) {
    auto* ability = MakeAttacker("Enemy", {1, 0, 2});
    ability->SetBulletTemplate("Bullet");
    BulletController* bullet = ability->CreateBullet();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->transform().Position(), Vec3(1, 0.5f, 2));
}

TEST_F(AttackAbilityTest, AttackerDestroyedDuringTheDelayFiresNothing) {
    auto* ability = MakeAttacker("Enemy", {});
    ability->SetBulletTemplate("Bullet");
    ability->SetDelay(0.2f);
    Frame();
    ability->Attack(nullptr);
    Destroy(&ability->gameObject());
    // Runs well past the 0.2 s delay, so a shot still pending after the attacker's end would show
    // up.
    Advance(0.5f);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(AttackAbilityTest, TemplateWithoutProjectileIsReportedAndRemoved) {
    auto* ability = MakeAttacker("Enemy", {});
    // The Effect template creates an object that has no bullet component. The result is null with
    // one logged error, and the useless object must be gone after the next frame.
    ability->SetBulletTemplate("Effect");
    EXPECT_EQ(ability->CreateBullet(), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    Frame();
    EXPECT_EQ(CountNamed("Effect"), 0);
}

struct AimCase {
    AttackType type;
    Vec3 expected;
};

TEST_F(AttackAbilityTest, VectorModesAimAsTheyAreNamed) {
    // The target is 5 units from the attacker at the origin, so the direction is (3, 4, 0) / 5 =
    // (0.6, 0.8, 0). It is measured from the attacker's position and not from the projectile's
    // start half a unit higher, which would give about (0.65, 0.76, 0).
    GameObject* target = MakeObject("Target", "Player", {3, 4, 0});
    const AimCase cases[] = {
        {AttackType::ForwardVector, {1, 0, 0}},             // the attacker faces +x
        {AttackType::VectorToTargetHorizontal, {1, 0, 0}},  // level part of (0.6, 0.8, 0), normalised
        {AttackType::VectorToTarget, {0.6f, 0.8f, 0}},
        {AttackType::SpecialVector, {0, 0, -1}},            // the handed vector, normalised
    };
    for (const AimCase& c : cases) {
        auto* ability = MakeAttacker("Enemy", {});
        ability->transform().SetRotation(Quat::AngleAxis(90.0f, Vec3::Up()));
        ability->SetBulletTemplate("Bullet");
        ability->SetAttackType(c.type);
        Frame();
        // The same vector is handed over in every mode, which also shows that the first three
        // ignore it.
        ability->Attack(target, {0, 0, -5});
        Frame();
        auto bullets = Bullets();
        ASSERT_EQ(bullets.size(), 1u) << int(c.type);
        const Vec3 v = bullets[0]->MoveVector();
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << int(c.type);
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << int(c.type);
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << int(c.type);
        // Without this clean-up the next case would find two projectiles, and its count of one
        // would fail.
        Destroy(&bullets[0]->gameObject());
        Destroy(&ability->gameObject());
        Frame();
    }
}

TEST_F(AttackAbilityTest, FollowModeHomesOnTheTarget) {
    GameObject* target = MakeObject("Target", "Player", {3, 0, 0});
    auto* ability = MakeAttacker("Enemy", {});
    ability->SetBulletTemplate("Bullet");
    ability->SetAttackType(AttackType::AutoFollowToTarget);
    Frame();
    ability->Attack(target);
    Frame();
    auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0]->Target(), target);
    // A homing projectile is given the target object and no fixed direction, so its move vector
    // stays zero.
    EXPECT_EQ(bullets[0]->MoveVector(), Vec3::Zero());
}

TEST_F(AttackAbilityTest, PositionModesLandOnTheFloorOfTheRoom) {
    // The target stands close to a corner of the room, whose floor reaches 5 units along x and 3
    // along z from the middle. Aiming near it can thus easily overshoot, and the limits checked
    // below prove that landing points stay inside.
    GameObject* target = MakeObject("Target", "Player", {4.5f, 0, -2.5f});
    for (AttackType type : {AttackType::TargetPosition, AttackType::RandomPosition, AttackType::FakeRandomPosition}) {
        // The attacker stands at height 1, so a landing height of 0 must come from the floor and
        // not from the attacker.
        auto* ability = MakeAttacker("Enemy", {0, 1, 0});
        ability->SetBulletTemplate("Shell");
        ability->SetAttackType(type);
        ability->SetRange(100.0f);
        Frame();
        for (int shot = 0; shot < 40; ++shot) {
            ability->Attack(target);
            Frame();
        }
        auto shells = Bullets<ArtilleryBulletController>();
        ASSERT_EQ(shells.size(), 40u) << int(type);
        int nearTarget = 0;
        for (auto* shell : shells) {
            const Vec3 p = shell->TargetPoint();
            if (type == AttackType::TargetPosition) {
                EXPECT_EQ(p, target->transform().Position());
            }
            EXPECT_EQ(p.y, 0.0f);
            EXPECT_LE(std::fabs(p.x), 5.0f);
            EXPECT_LE(std::fabs(p.z), 3.0f);
            // Counts landings within 2 units of the target on each axis. Inside the room that is a
            // patch of 2.5 by 2.5, about a tenth of the 10 by 6 floor. An even spread puts some 4
            // of 40 shots there, while aiming half of them at the target gives 20 or more. The
            // thresholds 12 and 15 separate the two modes and leave room for chance.
            if (p.x >= 2.5f && p.z <= -0.5f) ++nearTarget;
            Destroy(&shell->gameObject());
        }
        if (type == AttackType::RandomPosition) {
            EXPECT_LT(nearTarget, 12);
        }
        if (type == AttackType::FakeRandomPosition) {
            EXPECT_GE(nearTarget, 15) << "about half aim near the target";
        }
        Destroy(&ability->gameObject());
        Frame();
    }
}

TEST_F(AttackAbilityTest, FanCreatesFiveProjectilesSymmetricAroundTheTarget) {
    GameObject* target = MakeObject("Target", "Player", {0, 0, 4});
    auto* ability = MakeAttacker("Enemy", {});
    ability->SetBulletTemplate("Bullet");
    // Despite its name this mode creates five projectiles, 0.6 radians apart, with the middle one
    // on the target.
    ability->SetAttackType(AttackType::TripleVectorToTarget);
    ability->SetRange(8.0f);
    Frame();
    ability->Attack(target);
    Frame();
    auto bullets = Bullets();
    ASSERT_EQ(bullets.size(), 5u);
    std::vector<float> angles;
    for (auto* bullet : bullets) {
        EXPECT_EQ(bullet->FriendlyTag, "Enemy");
        EXPECT_FLOAT_EQ(bullet->MaxDistance, 8.0f);
        // The tolerance covers the frame that has run since the projectiles were created.
        EXPECT_NEAR(bullet->transform().Position().y, 0.5f, 0.1f);
        const Vec3 v = bullet->MoveVector();
        EXPECT_NEAR(v.Length(), 1.0f, 1e-4f);
        EXPECT_NEAR(v.y, 0.0f, 1e-4f) << "a level aim fans out about the vertical axis";
        // SignedAngle gives degrees and the expected values are radians. The target lies along
        // Forward, so the middle projectile has angle 0.
        angles.push_back(Vec3::SignedAngle(Vec3::Forward(), v, Vec3::Up()) * Deg2Rad);
    }
    // Sorting makes the comparison independent of the order in which the projectiles are created.
    std::sort(angles.begin(), angles.end());
    const float expected[] = {-1.2f, -0.6f, 0.0f, 0.6f, 1.2f};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(angles[i], expected[i], 1e-3f);
}

TEST_F(AttackAbilityTest, BombThrowWithAZeroVectorGoesStraightUp) {
    runtime.RegisterTemplate("Ball", [](Scene& s) {
        GameObject* ball = s.CreateObject("Ball");
        ball->AddComponent<Rigidbody>()->Mass = 1.0f;
        // Gravity would already have changed the vertical speed by the time it is read, one frame
        // after the throw. A mass of 1 likewise makes an impulse and the resulting velocity the
        // same number.
        ball->GetComponent<Rigidbody>()->UseGravity = false;
        ball->AddComponent<SphereCollider>()->SetRadius(0.1f);
        ball->AddComponent<BulletController>();
        return ball;
    });
    struct Case {
        Vec3 vector;
        Vec3 velocity;
    };
    // The throw adds 4 upwards to 4 along the normalised vector. (3, 0, -4) has length 5, giving
    // (0.6, 0, -0.8) and so (2.4, 4, -3.2). The length of the vector does not matter, and a zero
    // vector contributes nothing sideways.
    for (const Case& c : {Case{{0, 0, 0}, {0, 4, 0}}, Case{{0, 0, 3}, {0, 4, 4}}, Case{{3, 0, -4}, {2.4f, 4, -3.2f}}}) {
        auto* ability = MakeAttacker("Player", {});
        ability->SetBulletTemplate("Ball");
        ability->SetAttackType(AttackType::BombThrow);
        ability->SetRange(100.0f);
        Frame();
        ability->Attack(nullptr, c.vector);
        Frame();
        auto bullets = Bullets();
        ASSERT_EQ(bullets.size(), 1u);
        const Vec3 v = bullets[0]->GetComponent<Rigidbody>()->Velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-3f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-3f);
        EXPECT_EQ(bullets[0]->MoveVector(), Vec3::Zero()) << "the bomb flies by physics";
        Destroy(&bullets[0]->gameObject());
        Destroy(&ability->gameObject());
        Frame();
    }
}

class BurstTest : public AttackAbilityTest {};

TEST_F(BurstTest, BurstFiresItsShotsCloseTogetherThenWaitsTheFullCooldown) {
    auto* burst = MakeAttacker<MultiAttackAbility>("Enemy", {});
    burst->SetMultiAttacksCount(3);
    burst->SetMultiAttacksCooldown(0.3f);
    burst->SetCooldown(2.0f);
    burst->SetCanMoveWhileAttacking(false);
    Frame();
    ASSERT_TRUE(burst->IsReady());
    EXPECT_TRUE(burst->CanMove());

    burst->Attack(nullptr);
    EXPECT_TRUE(burst->MoreAttacksLeft());
    EXPECT_FALSE(burst->CanMove()) << "a burst under way holds the attacker";
    std::vector<float> times{0.0f};
    // Fires whenever the ability reports ready, as an eager attacker would. The gaps are 0.3 s
    // within a burst and 2 s after its third shot, so shots fall at 0, 0.3, 0.6, 2.6 and 2.9 s.
    // The loop ends before a sixth, due at 3.2 s.
    for (int i = 1; i <= 150; ++i) {
        Frame();
        if (burst->IsReady()) {
            times.push_back(static_cast<float>(i) * CombatFrame);
            burst->Attack(nullptr);
        }
    }
    // The count must hold before the comparison below indexes both lists.
    ASSERT_EQ(times.size(), 5u);
    const float expected[] = {0.0f, 0.3f, 0.6f, 2.6f, 2.9f};
    // Readiness is looked at once a frame, so a shot can be noticed up to a frame away from its
    // exact time.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(times[i], expected[i], CombatFrame + 1e-4f) << i;
    EXPECT_TRUE(burst->MoreAttacksLeft()) << "the second burst has begun";

    // A single shot with a vector is not counted.
    auto* single = MakeAttacker<MultiAttackAbility>("Enemy", {});
    single->SetMultiAttacksCount(3);
    Frame();
    single->Attack(nullptr, Vec3::Forward());
    // A full count of 3 means that no burst is under way, so MoreAttacksLeft is false although
    // MultiAttacksLeft is not zero.
    EXPECT_FALSE(single->MoreAttacksLeft());
    EXPECT_EQ(single->MultiAttacksLeft(), 3);
}

// The pointers refer to components of one enemy in the scene, so they are valid just as long as
// that enemy exists.
struct TwoAbilities {
    AttackAbility* A = nullptr;
    AttackAbility* B = nullptr;
    AttackController* Controller = nullptr;
};

// First picks the type of the first ability. It is handed back as a plain AttackAbility, so a test
// that needs the burst settings has to cast it.
template <class First>
TwoAbilities MakeTwoAbilities(Scene& scene) {
    TwoAbilities out;
    BuildScope build(scene);
    GameObject* enemy = scene.CreateObject("Enemy");
    enemy->SetTag("Enemy");
    out.A = enemy->AddComponent<First>();
    // Without a prefire delay both abilities are ready after the first frame, and the waits
    // measured later come from the controller alone.
    out.A->SetMaximumPrefireDelay(0.0f);
    out.A->SetCooldown(1.0f);
    out.A->SetDuration(0.5f);
    out.B = enemy->AddComponent<AttackAbility>();
    out.B->SetMaximumPrefireDelay(0.0f);
    out.B->SetCooldown(2.0f);
    out.B->SetDuration(0.25f);
    out.Controller = enemy->AddComponent<AttackController>();
    // The order of the list is the order of the turns: A begins, then B, then A again.
    out.Controller->SetAbilities({out.A, out.B});
    return out;
}

TEST_F(AttackAbilityTest, ControllerPassesTheTurnAfterCooldownPlusDuration) {
    TwoAbilities two = MakeTwoAbilities<AttackAbility>(scene);
    Frame();
    ASSERT_EQ(two.Controller->CurrentAbility(), two.A);
    ASSERT_TRUE(two.Controller->IsReady());

    two.Controller->Attack(nullptr);
    EXPECT_EQ(two.Controller->CurrentAbility(), two.B);
    // B's wait is what A's attack costs, 1.0 of cooldown plus 0.5 of duration, and not B's own
    // cooldown of 2. The steps below read it at 1.48 s and 1.52 s.
    EXPECT_FLOAT_EQ(two.B->GetCurrentCooldown(), 1.5f);
    Advance(1.48f);
    EXPECT_FALSE(two.Controller->IsReady());
    Advance(0.04f);
    EXPECT_TRUE(two.Controller->IsReady()) << "B is ready 1.5 s after A attacked";

    two.Controller->Attack(nullptr);
    EXPECT_EQ(two.Controller->CurrentAbility(), two.A);
    // B's cooldown of 2.0 plus its duration of 0.25 gives 2.25.
    EXPECT_FLOAT_EQ(two.A->GetCurrentCooldown(), 2.25f) << "A waits B's cooldown plus duration";
}

TEST_F(AttackAbilityTest, ControllerCanMoveFollowsTheCurrentAbility) {
    TwoAbilities two = MakeTwoAbilities<AttackAbility>(scene);
    // Only A holds its attacker, so the answer after the attack tells which of the two abilities
    // the controller asks.
    two.A->SetCanMoveWhileAttacking(false);
    Frame();
    EXPECT_TRUE(two.Controller->CanMove());
    two.Controller->Attack(nullptr);
    // B is current now and idle, though A still attacks.
    EXPECT_TRUE(two.A->IsAttacking());
    EXPECT_TRUE(two.Controller->CanMove());
}

TEST_F(AttackAbilityTest, ControllerLetsABurstFinishBeforePassingTheTurn) {
    TwoAbilities two = MakeTwoAbilities<MultiAttackAbility>(scene);
    // The cast is valid because the template argument above made the first ability a
    // MultiAttackAbility.
    auto* burst = static_cast<MultiAttackAbility*>(two.A);
    burst->SetMultiAttacksCount(2);
    Frame();
    two.Controller->Attack(nullptr);
    EXPECT_EQ(two.Controller->CurrentAbility(), two.A) << "one shot of the burst is left";
    // No frame runs between the two calls, so the turn passes on the number of shots left and not
    // on elapsed time.
    two.Controller->Attack(nullptr);
    EXPECT_EQ(two.Controller->CurrentAbility(), two.B);
    // B waits for A's full cooldown plus duration, 1.0 + 0.5, and not for the shorter gap between
    // the shots of a burst.
    EXPECT_FLOAT_EQ(two.B->GetCurrentCooldown(), 1.5f);
}

TEST_F(AttackAbilityTest, ControllerWithoutAbilitiesNeverAttacks) {
    GameObject* enemy = MakeObject("Enemy", "Enemy", {});
    auto* controller = enemy->AddComponent<AttackController>();
    Frame();
    // The missing list is logged once when the controller starts. After that it is never ready and
    // ignores Attack, but it still lets its owner move.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(controller->IsReady());
    EXPECT_TRUE(controller->CanMove());
    controller->Attack(nullptr);
    EXPECT_EQ(controller->CurrentAbility(), nullptr);
}

}  // namespace
}  // namespace hw::test
