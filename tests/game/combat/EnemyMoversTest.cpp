/*
 * Steps the movement, aiming and target-finding components frame by frame and compares positions,
 * headings and chosen targets with worked-out numbers. Chasing, wandering along an axis, turning
 * towards a target, drifting forward and searching for the nearest enemy are tested apart from the
 * enemy's controller, so a test sets the target or starts the walk itself. The wandering tests
 * hold for whichever direction is drawn, and one of them reseeds the shared random source to
 * detect whether numbers were taken from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/combat/FindTargetController.h"
#include "game/combat/LineMovingController.h"
#include "game/combat/MoveController.h"
#include "game/combat/MovingForward.h"
#include "game/combat/RotateToTarget.h"
#include "tests/game/combat/EnemyFixture.h"

namespace hw::test {
namespace {

// Adds nothing to the arena; it gives these tests a suite name of their own.
class EnemyMoversTest : public EnemyFixture {};

// Heading as a signed difference from zero, so 270 degrees reads as -90. Half a turn may come out
// with either sign, which is why the test expecting 180 takes the absolute value.
float Yaw(const Transform& t) { return Mathf::DeltaAngle(0.0f, t.EulerAngles().y); }

TEST_F(EnemyMoversTest, MoveControllerWalksFourHundredthsPerStepAndStopsOnTheTarget) {
    GameObject* hero = MakeObject("Hero", "Player", {1.0f, 0.0f, 0.0f});
    GameObject* enemy = MakeWalker("Enemy", "Enemy", {0, 0, 0});
    auto* mover = enemy->AddComponent<MoveController>();
    mover->SetTarget(hero);
    Frame();  // starts, standing
    EXPECT_EQ(enemy->transform().Position(), Vec3(0, 0, 0));

    mover->StartMove();
    for (int step = 1; step <= 30; ++step) {
        Frame();
        // Step 25 reaches the hero, 25 * 0.04 = 1.0; the remaining five steps must leave the enemy
        // there.
        const float expected = std::min(0.04f * static_cast<float>(step), 1.0f);
        ASSERT_NEAR(enemy->transform().Position().x, expected, 1e-4f) << "step " << step;
        ASSERT_LE(enemy->transform().Position().x, 1.0f + 1e-6f) << "never past the hero";
    }
    EXPECT_NEAR(enemy->transform().Position().y, 0.0f, 1e-6f) << "keeps its own height";
    EXPECT_NEAR(Yaw(*enemy->transform().Find("Body")), 90.0f, 0.01f) << "the body faces +x";
    EXPECT_NEAR(Yaw(enemy->transform()), 0.0f, 0.01f) << "the root keeps its rotation";

    mover->StopMove();
    // The hero jumps to the other side, so a mover still running would walk back 0.2 in five
    // frames.
    hero->transform().SetPosition({-3, 0, 0});
    Frames(5);
    EXPECT_NEAR(enemy->transform().Position().x, 1.0f, 1e-4f) << "stopped movers stay";
}

TEST_F(EnemyMoversTest, MoveControllerWalksTheStraightLineToAHeroAboveIt) {
    // The step is measured along the slanted line, so the level part is shorter.
    GameObject* hero = MakeObject("Hero", "Player", {0, 1.5f, -2});
    GameObject* enemy = MakeWalker("Enemy", "Enemy", {0, 0, 0});
    auto* mover = enemy->AddComponent<MoveController>();
    mover->SetTarget(hero);
    // Started before the first frame, so that frame already takes a step.
    mover->StartMove();
    Frame();
    // 0.04 along a line 2.5 long that drops 2 of its length on the level.
    EXPECT_NEAR(enemy->transform().Position().z, -0.04f * 2.0f / 2.5f, 1e-3f);
    float last = enemy->transform().Position().z;
    // The enemy stays at height 0, so the line to the hero grows steeper and the level part of a
    // step shrinks: from z = -1 the line is about 1.8 long and a step covers about 0.022. The loop
    // therefore checks direction and limit, not exact positions.
    for (int step = 0; step < 100; ++step) {
        Frame();
        const float z = enemy->transform().Position().z;
        ASSERT_LE(z, last + 1e-6f) << "always on towards the hero";
        ASSERT_GE(z, -2.0f - 1e-4f) << "never past the hero";
        last = z;
    }
    EXPECT_NEAR(enemy->transform().Position().y, 0.0f, 1e-4f) << "stays on the floor";
    EXPECT_NEAR(std::fabs(Yaw(*enemy->transform().Find("Body"))), 180.0f, 0.01f);
}

TEST_F(EnemyMoversTest, MoveControllerIsStoppedByWalls) {
    GameObject* hero = MakeObject("Hero", "Player", {4, 0, 0});
    GameObject* enemy = MakeWalker("Enemy", "Enemy", {0, 0, 0});
    // The near face is at 1.5 - 0.2 = 1.3, so a capsule of radius 0.3 comes to rest near x = 1.0.
    // The wall spans z from -2 to 2, too wide to slip around on the straight way to the hero.
    MakeWall({1.5f, 0.5f, 0}, {0.4f, 2, 4});
    auto* mover = enemy->AddComponent<MoveController>();
    mover->SetTarget(hero);
    mover->StartMove();
    // 100 steps of 0.04 would cover the whole 4 units to the hero if nothing were in the way.
    Advance(2.0f);
    EXPECT_LT(enemy->transform().Position().x, 1.3f - 0.29f) << "the capsule stops at the wall";
    EXPECT_GT(enemy->transform().Position().x, 0.8f);
}

TEST_F(EnemyMoversTest, LineMoverTurnsAtAWallInsteadOfWalkingIntoIt) {
    // Every axis but +z is closed half a unit away; from the start the mover may only go +z.
    GameObject* enemy = MakeWalker("Enemy", "Enemy", {0, 0, 0});
    // The inner face is at 0.9 - 0.1 = 0.8; less the capsule's radius of 0.3, that leaves the half
    // unit of clearance.
    MakeWall({0.9f, 0.5f, 0}, {0.2f, 2, 1.0f});
    MakeWall({-0.9f, 0.5f, 0}, {0.2f, 2, 1.0f});
    MakeWall({0, 0.5f, -0.9f}, {1.0f, 2, 0.2f});
    auto* mover = enemy->AddComponent<LineMovingController>();
    Frame();
    // 30 frames are 0.6 s, well before the timed change of direction at 2 s, so the turns seen
    // here come from the walls.
    for (int step = 0; step < 30; ++step) {
        // Position and direction are read before the frame, since they describe the step it is
        // about to take.
        const Vec3 before = enemy->transform().Position();
        const Vec3 direction = mover->CurrentDirection();
        Frame();
        const Vec3 moved = enemy->transform().Position() - before;
        // Applies only while the mover is still between the walls; past z = 0.1 a sideways step is
        // no longer held to this rule.
        if (direction != Vec3::Forward() && before.z < 0.1f) {
            EXPECT_LT(moved.Length(), 1e-4f) << "a blocked step does not move (step " << step << ")";
        }
    }
    EXPECT_GT(enemy->transform().Position().z, 0.1f) << "it found the open side";
    EXPECT_NEAR(enemy->transform().Position().x, 0.0f, 1e-3f);
}

TEST_F(EnemyMoversTest, LineMoverWalksOneAndAHalfUnitsPerSecondAlongAnAxisAndTurnsItsBody) {
    GameObject* enemy = MakeWalker("Enemy", "Enemy", {0, 0, 0});
    auto* mover = enemy->AddComponent<LineMovingController>();
    // The direction is picked by the end of the first frame, so it can be read from here on.
    Frame();
    const Vec3 direction = mover->CurrentDirection();
    EXPECT_FLOAT_EQ(direction.Length(), 1.0f);
    EXPECT_FLOAT_EQ(direction.y, 0.0f);
    const Vec3 facing = enemy->transform().Find("Body")->Forward();
    EXPECT_NEAR(Vec3::Distance(facing, direction), 0.0f, 1e-4f);
    const Vec3 start = enemy->transform().Position();
    Advance(1.0f);
    const Vec3 moved = enemy->transform().Position() - start;
    // Projecting onto the direction gives the distance walked whichever axis was drawn, negative
    // ones included. The tolerance of 0.05 is more than one step of 0.03.
    EXPECT_NEAR(Vec3::Dot(moved, direction), 1.5f, 0.05f);
}

TEST_F(EnemyMoversTest, LineMoverPicksNewDirectionsAfterTwoSecondsAndThenPeriodically) {
    GameObject* enemy = MakeWalker("Enemy", "Enemy", {0, 0, 0});
    auto* mover = enemy->AddComponent<LineMovingController>();
    Frame();
    EXPECT_TRUE(mover->IsInvoking("ChangeDirection"));
    // Each change draws two numbers; count draws through the seeded source's sequence.
    Random::Seed(5);
    // The first number after seeding serves as a marker: if nothing draws in between, reseeding
    // and drawing again gives the same number.
    const float probe = Random::Value();
    Random::Seed(5);
    Advance(1.9f);
    EXPECT_FLOAT_EQ(Random::Value(), probe) << "no change before 2 s";
    // The check above drew a number itself, so the sequence must be rewound before the next
    // stretch. That stretch ends about 2.1 s after the start.
    Random::Seed(5);
    Advance(0.2f);
    EXPECT_NE(Random::Value(), probe) << "a change at 2 s drew numbers";
}

TEST_F(EnemyMoversTest, RotateToTargetAimsAboveTheTargetAndCanStayLevel) {
    GameObject* target = MakeObject("Target", "Player", {0, 0, 5});
    // A new turret is built for each setting. The one from the first pass stays in the scene, but
    // without colliders the two cannot push each other.
    for (bool level : {false, true}) {
        GameObject* turret = MakeObject("Turret", "Enemy", {0, 0, 0});
        GameObject* barrel = scene.CreateObject("Barrel", &turret->transform());
        barrel->transform().SetLocalPosition({0, 2.7f, 0});
        auto* rotate = turret->AddComponent<RotateToTarget>();
        rotate->SetObjectToRotate(barrel);
        rotate->SetWithoutXAxis(level);
        rotate->SetTarget(target);
        Frame();
        const Vec3 forward = barrel->transform().Forward();
        if (level) {
            EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
            EXPECT_NEAR(forward.z, 1.0f, 1e-4f);
        } else {
            // From 2.7 high down to 0.7: 2 down over 5 along.
            const Vec3 expected = Vec3(0, -2, 5).Normalized();
            EXPECT_NEAR(Vec3::Distance(forward, expected), 0.0f, 1e-4f);
        }
    }
}

TEST_F(EnemyMoversTest, RotateToTargetDropsADeactivatedTargetForGood) {
    GameObject* target = MakeObject("Target", "Player", {5, 0, 0});
    GameObject* turret = MakeObject("Turret", "Enemy", {0, 0, 0});
    auto* rotate = turret->AddComponent<RotateToTarget>();
    rotate->SetObjectToRotate(turret);
    rotate->SetWithoutXAxis(true);
    rotate->SetTarget(target);
    Frame();
    EXPECT_NEAR(Yaw(turret->transform()), 90.0f, 0.01f);
    target->SetActive(false);
    Frame();
    EXPECT_EQ(rotate->Target(), nullptr);
    target->SetActive(true);
    // Following again would turn the turret to 180 degrees, so a heading of 90 shows that the
    // target was not taken back.
    target->transform().SetPosition({0, 0, -5});
    Frame();
    EXPECT_NEAR(Yaw(turret->transform()), 90.0f, 0.01f) << "it no longer follows";
}

TEST_F(EnemyMoversTest, MovingForwardDriftsAlongItsFacing) {
    GameObject* drifter = MakeObject("Drifter", "Enemy", {0, 1, 0});
    drifter->transform().SetRotation(Quat::AngleAxis(90.0f, Vec3::Up()));
    drifter->AddComponent<MovingForward>()->SetSpeed(3.0f);
    // 25 frames at 3 units per second make 1.5, along +x because the quarter turn about the up
    // axis points forward there.
    Advance(0.5f);
    EXPECT_NEAR(drifter->transform().Position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(drifter->transform().Position().y, 1.0f, 1e-5f);
    EXPECT_NEAR(drifter->transform().Position().z, 0.0f, 1e-5f);
}

// One arrangement of enemies around a hunter at the origin. The range is handed to the finder, but
// the expected index does not depend on it.
struct FindCase {
    const char* name;
    std::vector<Vec3> enemies;
    float range;
    int expected;  // index into enemies, -1 for none
};

TEST_F(EnemyMoversTest, FindTargetTakesTheNearestEnemyWhateverTheRange) {
    // The tie has two enemies at distance 4, so a later one must be strictly nearer to replace the
    // first. In the last case the distances are 2, 1 and 1.5, and index 1 wins even with a range
    // of 0.
    const FindCase cases[] = {
        {"no enemies", {}, 5.0f, -1},
        {"nearest inside range", {{8, 0, 0}, {0, 0, 3}}, 5.0f, 1},
        {"only one, outside range", {{8, 0, 0}}, 5.0f, 0},
        {"equals: first found", {{0, 0, 4}, {4, 0, 0}}, 5.0f, 0},
        {"later nearer replaces", {{2, 0, 0}, {0, 0, 1}, {0, 0, -1.5f}}, 0.0f, 1},
    };
    for (const FindCase& c : cases) {
        // A runtime per case keeps the enemies of one case out of the next search.
        Runtime fresh;
        fresh.Service<PhysicsWorld>();
        Scene& s = fresh.GetScene();
        GameObject* hunter = s.CreateObject("Hunter");
        std::vector<GameObject*> enemies;
        for (const Vec3& at : c.enemies) {
            GameObject* enemy = s.CreateObject("Enemy");
            enemy->SetTag("Enemy");
            enemy->transform().SetPosition(at);
            enemies.push_back(enemy);
        }
        s.CreateObject("Bystander")->transform().SetPosition({0.5f, 0, 0});  // untagged, never chosen
        auto* finder = hunter->AddComponent<FindTargetController>();
        finder->Range = c.range;
        fresh.Tick(ArenaFrame);
        if (c.expected < 0) {
            EXPECT_FALSE(finder->HasTarget()) << c.name;
        } else {
            EXPECT_EQ(finder->GetTarget(), enemies[static_cast<size_t>(c.expected)]) << c.name;
            // The hunter stands at the origin, so an enemy's distance is the length of its
            // position.
            EXPECT_FLOAT_EQ(finder->DistanceToTarget(), c.enemies[static_cast<size_t>(c.expected)].Length()) << c.name;
        }
    }
}

TEST_F(EnemyMoversTest, FindTargetFollowsTheRoomEveryTenthOfASecond) {
    GameObject* hunter = MakeObject("Hunter", "Player", {0, 0, 0});
    GameObject* far = MakeObject("Far", "Enemy", {6, 0, 0});
    auto* finder = hunter->AddComponent<FindTargetController>();
    Frame();
    ASSERT_EQ(finder->GetTarget(), far);
    GameObject* near = MakeObject("Near", "Enemy", {1, 0, 0});
    Frame();
    EXPECT_EQ(finder->GetTarget(), far) << "not searched again yet";
    Advance(0.1f);
    EXPECT_EQ(finder->GetTarget(), near);
    Destroy(near);
    Destroy(far);
    // Six frames are one more than the 0.1 s between searches, so a search falls within them and
    // finds nobody.
    Advance(0.12f);
    EXPECT_FALSE(finder->HasTarget());
}

}  // namespace
}  // namespace hw::test
