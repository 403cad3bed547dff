/*
 * Runs an enemy assembled from controller, attack, movement, aiming and health components in 0.02
 * s frames and checks how they act together. MakeEnemy builds the parts; a test then places a
 * hero, ticks, and reads the outcome from the controller, the mover, the bullets in the scene or
 * the log. One frame finds the hero and the next one attacks, so the exact frame counts matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/combat/AttackAbility.h"
#include "game/combat/AttackController.h"
#include "game/combat/EnemyController.h"
#include "game/combat/MoveController.h"
#include "game/combat/RotateToTarget.h"
#include "game/room/RoomController.h"
#include "tests/game/combat/EnemyFixture.h"

namespace hw::test {
namespace {

class EnemyControllerTest : public EnemyFixture {
protected:
    // A walking enemy with one ability, built as a template would build it.
    GameObject* MakeEnemy(const Vec3& at, float cooldown, float duration, bool canMove, bool withHealth = true) {
        BuildScope build(scene);
        GameObject* enemy = MakeWalker("Enemy", "Enemy", at);
        auto* ability = enemy->AddComponent<AttackAbility>();
        ability->SetCooldown(cooldown);
        ability->SetDuration(duration);
        ability->SetCanMoveWhileAttacking(canMove);
        // A maximum of zero leaves no delay before a shot, so tests can predict the frame of the
        // first bullet.
        ability->SetMaximumPrefireDelay(0.0f);
        ability->SetBulletTemplate("Bullet");
        ability->SetAttackType(AttackType::VectorToTargetHorizontal);
        ability->SetRange(3.0f);
        enemy->AddComponent<AttackController>()->SetAbilities({ability});
        enemy->AddComponent<MoveController>();
        auto* rotate = enemy->AddComponent<RotateToTarget>();
        // MakeWalker supplies the child "Body"; the result is dereferenced at once, so the child
        // must exist by now.
        rotate->SetObjectToRotate(&enemy->transform().Find("Body")->gameObject());
        if (withHealth) enemy->AddComponent<DamageableObject>()->SetMaxHealthSetting(2);
        enemy->AddComponent<EnemyController>();
        return enemy;
    }
};

TEST_F(EnemyControllerTest, AnEnemyBuiltBeforeTheHeroFindsHimInTheFirstFrameHeIsThere) {
    GameObject* enemy = MakeEnemy({0, 0, 0}, 1.0f, 0.0f, true);
    auto* controller = enemy->GetComponent<EnemyController>();
    Frames(3);
    EXPECT_EQ(controller->Player(), nullptr);
    EXPECT_EQ(enemy->GetComponent<MoveController>()->Target(), nullptr);
    EXPECT_EQ(enemy->GetComponent<RotateToTarget>()->Target(), nullptr);
    EXPECT_EQ(CountNamed("Bullet"), 0) << "it only searches while the hero is missing";

    DamageableObject* hero = MakeHero({3, 0, 0});
    // One frame covers both the search and handing the hero on to the mover and the rotator.
    Frame();
    EXPECT_EQ(controller->Player(), &hero->gameObject());
    EXPECT_EQ(enemy->GetComponent<MoveController>()->Target(), &hero->gameObject());
    EXPECT_EQ(enemy->GetComponent<RotateToTarget>()->Target(), &hero->gameObject());
    Frames(2);  // the shot leaves at the end of the attack's frame
    EXPECT_EQ(CountNamed("Bullet"), 1) << "and attacks once it has him";
}

TEST_F(EnemyControllerTest, AnAbilityThatForbidsMovingHoldsTheWalkerForItsDuration) {
    // The hero is far beyond the ability's range of 3, yet the attack is expected all the same;
    // the distance also keeps the walker from arriving.
    MakeHero({0, 0, 20});
    GameObject* enemy = MakeEnemy({0, 0, 0}, 1.0f, 0.4f, false);
    auto* mover = enemy->GetComponent<MoveController>();
    Frame();  // finds the hero
    Frame();  // ready at once: attacks and stands
    EXPECT_FALSE(mover->IsMoving());
    // Taken after the attack began, because the walker may have moved in the frame before it.
    const float stoodAt = enemy->transform().Position().z;
    Advance(0.36f);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_NEAR(enemy->transform().Position().z, stoodAt, 1e-3f);
    // 18 + 4 frames make 0.44 s, just past the duration of 0.4 s.
    Advance(0.08f);
    EXPECT_TRUE(mover->IsMoving()) << "walks again once the duration is over";
    Advance(0.5f);
    EXPECT_GT(enemy->transform().Position().z, stoodAt + 0.5f);
    // 0.44 + 0.5 + 0.1 gives 1.04 s since the first attack.
    Advance(0.1f);  // the cooldown of 1 s ends: the next attack stops it again
    EXPECT_FALSE(mover->IsMoving());
}

TEST_F(EnemyControllerTest, AMoveWhileAttackingAbilityNeverStopsTheWalker) {
    MakeHero({0, 0, 20});
    GameObject* enemy = MakeEnemy({0, 0, 0}, 0.3f, 0.2f, true);
    auto* mover = enemy->GetComponent<MoveController>();
    Frames(2);
    // 40 frames are 0.8 s, room for several attacks at a cooldown of 0.3 s.
    for (int i = 0; i < 40; ++i) {
        Frame();
        ASSERT_TRUE(mover->IsMoving() || i == 0) << "frame " << i;
    }
    EXPECT_GE(CountNamed("Bullet"), 2);
}

TEST_F(EnemyControllerTest, DeathIsReportedToTheRoomOnceAndRemovesTheEnemy) {
    scene.CreateObject("Room")->AddComponent<RoomController>();
    MakeHero({0, 0, 20});
    GameObject* enemy = MakeEnemy({0, 0, 0}, 5.0f, 0.0f, true);
    Ref<GameObject> watched(enemy);
    Frames(2);
    auto* health = enemy->GetComponent<DamageableObject>();
    ASSERT_EQ(health->Delegate(), enemy->GetComponent<EnemyController>());
    // All three reports arrive before the next frame. The enemy's components are still used here,
    // so its removal must wait for that frame.
    health->SetDamage(5);
    health->SetDamage(5);                            // already dead
    enemy->GetComponent<EnemyController>()->OnDeath();  // a second report from elsewhere
    Frame();
    EXPECT_FALSE(watched);
    int reports = 0;
    // Matching the prefix at position 0 counts the line whatever number follows it.
    for (const std::string& line : log.Infos())
        if (line.rfind("Enemies left: ", 0) == 0) ++reports;
    EXPECT_EQ(reports, 1);
}

TEST_F(EnemyControllerTest, AnEnemyWithoutARoomStillDies) {
    MakeHero({0, 0, 20});
    GameObject* enemy = MakeEnemy({0, 0, 0}, 5.0f, 0.0f, true);
    Ref<GameObject> watched(enemy);
    Frames(2);
    // Damage of 2 equals the full health set by MakeEnemy, the smallest single hit that kills.
    enemy->GetComponent<DamageableObject>()->SetDamage(2);
    Frame();
    EXPECT_FALSE(watched);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(EnemyControllerTest, ADisabledControllerNeitherSearchesNorAttacks) {
    MakeHero({0, 0, 3});
    GameObject* enemy = MakeEnemy({0, 0, 0}, 0.5f, 0.0f, true);
    auto* controller = enemy->GetComponent<EnemyController>();
    // Switched off before the first frame, so no search has run yet.
    controller->SetEnabled(false);
    Advance(1.0f);
    EXPECT_EQ(controller->Player(), nullptr);
    EXPECT_EQ(CountNamed("Bullet"), 0);
    controller->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(CountNamed("Bullet"), 1);
}

}  // namespace
}  // namespace hw::test
