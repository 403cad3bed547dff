/*
 * Builds fighters, a turret, a laser trap and loot boxes by template name and checks them against
 * the tuning table or by what they do in a room. Two tests read the table without entering a room;
 * the others enter one, instantiate a template and act on its components directly. A result that
 * comes from the simulation needs Frames() between the act and its check, and 50 frames make one
 * second. Where a test expects an object to die it holds a Ref, which turns false once the object
 * is gone, while a raw pointer would dangle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/AttackController.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/EnemyController.h"
#include "game/combat/FinalBossActivateTurretsAttackAbility.h"
#include "game/combat/FlyingAttackAbility.h"
#include "game/combat/HiddenTurretController.h"
#include "game/combat/JumpAttackAbility.h"
#include "game/combat/LaserAttackAbility.h"
#include "game/combat/MoveController.h"
#include "game/combat/RotateToTarget.h"
#include "game/content/FighterLooks.h"
#include "game/content/FightingTemplates.h"
#include "game/content/HitFlash.h"
#include "game/content/FightingTuning.h"
#include "engine/render/MeshRenderer.h"
#include "game/platform/EffectsSetting.h"
#include "game/room/DoorController.h"
#include "game/room/DropAbility.h"
#include "game/state/WorldData.h"
#include "tests/game/room/RoomFixture.h"
#include "tests/support/TestSupport.h"

namespace hw {
namespace {

using namespace FightingTuning;

class FightingTemplatesTest : public RoomFixture {
protected:
    int CountNamed(const std::string& name) { return test::CountNamed(scene(), name); }
    // Places the object at the room's origin and runs one frame, so its components have had an
    // update before the test looks at them. Tests that need another place, or the state before any
    // frame, call Instantiate themselves.
    GameObject* Build(const std::string& name) {
        GameObject* object = _runtime->Instantiate(name, {0, 0, 0}, Quat::Identity());
        Frames(1);
        return object;
    }
};

TEST_F(FightingTemplatesTest, EveryFighterIsACountableEnemyWithItsPartsInPlace) {
    Enter({9, 0});
    for (const Fighter& tuning : Fighters()) {
        GameObject* fighter = Build(tuning.Name);
        ASSERT_NE(fighter, nullptr) << tuning.Name;
        EXPECT_EQ(fighter->Tag(), "Enemy") << tuning.Name;
        EXPECT_NE(fighter->transform().Find("Body"), nullptr) << tuning.Name;
        EXPECT_NE(fighter->GetComponent<EnemyController>(), nullptr) << tuning.Name;
        auto* health = fighter->GetComponent<DamageableObject>();
        ASSERT_NE(health, nullptr) << tuning.Name;
        EXPECT_EQ(health->GetMaxHealth(), tuning.Health) << tuning.Name;
        EXPECT_EQ(health->Delegate(), fighter->GetComponent<EnemyController>()) << tuning.Name;
        // A strike looks for the health on the object of the solid collider it touched.
        auto* shape = fighter->GetComponent<Collider>();
        ASSERT_NE(shape, nullptr) << tuning.Name;
        EXPECT_FALSE(shape->IsTrigger()) << tuning.Name;
        // GetComponents by the base class gathers abilities of whatever kind, so a row with two
        // abilities must give exactly two components.
        EXPECT_EQ(fighter->GetComponents<AttackAbility>().size(), tuning.Abilities.size()) << tuning.Name;
        EXPECT_NE(fighter->GetComponent<AttackController>()->CurrentAbility(), nullptr) << tuning.Name;
        EXPECT_FALSE(fighter->GetComponent<DropAbility>()->Items().empty()) << tuning.Name;
        // Each fighter is built on the same spot, so the last one has to go before the next one
        // comes.
        Destroy(fighter);
    }
}

TEST_F(FightingTemplatesTest, EveryFighterStandsOnTheFloorWithItsLooksAroundItsShape) {
    Enter({9, 0});
    for (const Fighter& tuning : Fighters()) {
        // No frame runs between here and the checks, so the physics has no chance to push a badly
        // placed fighter to the right height and hide the mistake.
        GameObject* fighter = _runtime->Instantiate(tuning.Name, {1, 0, 1}, Quat::Identity());
        auto* shape = fighter->GetComponent<Collider>();
        ASSERT_NE(shape, nullptr) << tuning.Name;
        const Bounds bounds = shape->Bounds();
        // Neither reaching into the floor (the floor would push it up) nor hovering over it.
        EXPECT_NEAR(bounds.Center.y - bounds.Extents.y, 0.0f, 1e-4f) << tuning.Name;
        // Extents are half sizes: a sphere of radius 0.5 just passes with 0.5, and an upright
        // capsule has more.
        EXPECT_GE(bounds.Extents.y, tuning.Radius) << tuning.Name;
        EXPECT_NEAR(fighter->transform().Find("Body")->Position().y, bounds.Center.y, 1e-4f) << tuning.Name;
        Destroy(fighter);
    }
}

TEST_F(FightingTemplatesTest, TheTableKeepsTheRulesTheAttacksRelyOn) {
    for (const Fighter& f : Fighters()) {
        for (const Ability& a : f.Abilities) {
            if (a.Kind == AbilityKind::Laser) {
                // Equal values pass: a beam of 2 s may have a cooldown of 2 s, but not one of 1.5
                // s.
                EXPECT_GE(a.Cooldown, a.Duration) << f.Name << ": beams must not overlap";
            }
            if (a.Kind == AbilityKind::Leap) {
                // The landing strike has no target.
                EXPECT_TRUE(a.Aim == AttackType::ForwardVector || a.Aim == AttackType::SpecialVector ||
                            a.Aim == AttackType::AutoFollowToTarget)
                    << f.Name;
            }
            if (a.Kind == AbilityKind::TurretFlight) {
                EXPECT_GT(a.Duration, 0.6f) << f.Name;
            }
            if (a.Kind == AbilityKind::Flight) {
                // The comparison is strict: with a period of 0.5 s a flight of exactly 1 s fails.
                EXPECT_GT(a.Duration, 2 * a.AttackPeriod) << f.Name << " would never shoot";
            }
            // Walkers must stand still while their leaps and flights carry them.
            if (f.Mover != MoverKind::None && (a.Kind == AbilityKind::Leap || a.Kind == AbilityKind::Flight)) {
                EXPECT_FALSE(a.CanMove) << f.Name;
            }
            if (a.Kind != AbilityKind::TurretFlight && a.Kind != AbilityKind::Laser) {
                // Bullets and loot are named by strings, which the compiler cannot check, so a
                // misspelt name is caught here. Turret flights and lasers are exempt from naming a
                // bullet.
                EXPECT_TRUE(_runtime->HasTemplate(a.Bullet)) << f.Name << ": " << a.Bullet;
            }
        }
        for (const DropInfo& row : f.Loot) EXPECT_TRUE(_runtime->HasTemplate(row.Template)) << f.Name;
    }
}

TEST_F(FightingTemplatesTest, BossesGetTougherThroughTheWorldAndEachFightsItsOwnWay) {
    // Searching backwards from position 0 can match only at the very start, so rfind serves as a
    // prefix test for "Boss". The list holds pointers into the table, so Fighters() must return a
    // reference to something that outlives the loop.
    std::vector<const Fighter*> bosses;
    for (const Fighter& f : Fighters())
        if (f.Name.rfind("Boss", 0) == 0) bosses.push_back(&f);
    ASSERT_EQ(bosses.size(), 8u);
    std::set<std::vector<int>> ways;
    int toughest = 0;
    for (const Fighter* boss : bosses) {
        // Strictly more than the boss before it in table order, so two bosses of equal health
        // fail, and so does a boss moved out of its place.
        EXPECT_GT(boss->Health, toughest) << boss->Name;
        toughest = boss->Health;
        std::vector<int> way = {static_cast<int>(boss->Mover)};
        // Packs kind and aim into one number: kind 2 with aim 3 gives 35. Pairs stay distinct as
        // long as the aim values are below 16. The order of abilities is part of the way, so the
        // same two swapped count as another way.
        for (const Ability& a : boss->Abilities) way.push_back(static_cast<int>(a.Kind) * 16 + static_cast<int>(a.Aim));
        EXPECT_TRUE(ways.insert(way).second) << boss->Name << " fights like an earlier boss";
    }
    int commonToughest = 0;
    for (const Fighter& f : Fighters())
        if (f.Name.rfind("Boss", 0) != 0) commonToughest = std::max(commonToughest, f.Health);
    // Health rises along the list, so the first boss is the weakest and beating the common
    // fighters with it covers the rest.
    EXPECT_GT(bosses.front()->Health, commonToughest);
}

TEST_F(FightingTemplatesTest, AWalkerLeapsAndFliesEvenWhileItsMoverWalks) {
    // With several abilities the brain asks the one next in turn whether the walker may move,
    // so the mover may well walk during a leap or a flight; the leap or flight carries the body.
    Enter({4, 0});
    GameObject* hero = Hero();
    int checked = 0;
    for (const Fighter& f : Fighters()) {
        if (f.Mover != MoverKind::Walk) continue;
        // A throwaway copy tells which abilities this fighter has; it is destroyed, and a frame
        // run, before the one under test appears.
        GameObject* probe = Build(f.Name);
        const bool leaps = probe->GetComponent<JumpAttackAbility>() != nullptr;
        const bool flies = probe->GetComponent<FlyingAttackAbility>() != nullptr;
        Destroy(probe);
        Frames(1);
        for (const bool leap : {true, false}) {
            // The first pass is for the leap and the second for the flight; a fighter without that
            // ability skips the pass, and one with both is tried twice.
            if (leap ? !leaps : !flies) continue;
            GameObject* fighter =
                _runtime->Instantiate(f.Name, hero->transform().Position() + Vec3(-3, 0, 0), Quat::Identity());
            Frames(1);
            // With the brain off, nothing but this test starts attacks or stops the mover, so
            // walking and the ability surely run together.
            fighter->GetComponent<EnemyController>()->SetEnabled(false);
            auto* mover = fighter->GetComponent<MoveController>();
            mover->SetTarget(hero);
            mover->StartMove();
            // The two ability types are unrelated pointers to the conditional operator, so one is
            // cast to the base class and the other converts to it.
            AttackAbility* ability = leap ? static_cast<AttackAbility*>(fighter->GetComponent<JumpAttackAbility>())
                                          : fighter->GetComponent<FlyingAttackAbility>();
            ability->Attack(hero);
            // The highest point is kept, since the fighter may be down again by the last of the 50
            // frames.
            float peak = 0;
            for (int frame = 0; frame < 50; ++frame) {
                Frames(1);
                peak = std::max(peak, fighter->transform().Position().y);
            }
            // A leap of 3 units tops out at 0.5; a flight climbs 3 units per second for a tenth of it.
            EXPECT_GT(peak, leap ? 0.4f : 0.5f) << f.Name << (leap ? " leap" : " flight");
            Destroy(fighter);
            Frames(1);
            ++checked;
        }
    }
    // Counts pairs of fighter and ability. Without it the test would pass even if the loop skipped
    // every row.
    EXPECT_GE(checked, 4) << "the walking leapers and fliers of the table";
}

TEST_F(FightingTemplatesTest, TheHiddenTurretWaitsSunkAndTheFinalBossRaisesIt) {
    Enter({9, 0});
    GameObject* turret = Build("HiddenTurret");
    ASSERT_NE(turret->GetComponent<HiddenTurretController>(), nullptr);
    auto* brain = turret->GetComponentInChildren<EnemyController>(true);
    auto* aim = turret->GetComponentInChildren<RotateToTarget>(true);
    ASSERT_NE(brain, nullptr);
    ASSERT_NE(aim, nullptr);
    EXPECT_FALSE(brain->Enabled());
    EXPECT_FALSE(aim->Enabled());
    EXPECT_EQ(turret->GetComponentInChildren<DamageableObject>(true), nullptr) << "it does not count";
    // Measured before the boss acts, because the rise is checked relative to it: a gun sunk to
    // -0.9 has to end above -0.1.
    const float sunk = turret->transform().Find("Gun")->Position().y;
    EXPECT_LT(sunk, -0.5f);

    GameObject* boss = Build("BossFinal");
    auto* flight = boss->GetComponent<FinalBossActivateTurretsAttackAbility>();
    ASSERT_NE(flight, nullptr);
    // The turret is never handed to the boss: the ability has to find it in the scene by itself.
    flight->Attack(Hero());
    Frames(100);  // 2 s: up, aiming, armed
    EXPECT_TRUE(brain->Enabled());
    EXPECT_GT(turret->transform().Find("Gun")->Position().y, sunk + 0.8f);
}

TEST_F(FightingTemplatesTest, TheLaserTrapBurnsAlongItsFacing) {
    Enter({9, 0});
    GameObject* hero = Hero();
    auto* health = hero->GetComponent<DamageableObject>();
    const float before = health->GetHealth();
    // The trap stands 3 units from the hero on the -x side, and the quarter turn about the up axis
    // swings its forward from +z to +x, towards him.
    GameObject* laser = _runtime->Instantiate("Laser", hero->transform().Position() + Vec3(-3, 0, 0),
                                              Quat::AngleAxis(90.0f, Vec3::Up()));
    // Set before the first frame runs. A maximum of zero leaves no wait before the beam, so three
    // frames are enough to burn.
    laser->GetComponent<LaserAttackAbility>()->SetMaximumPrefireDelay(0.0f);
    Frames(3);
    EXPECT_LT(health->GetHealth(), before);
}

TEST_F(FightingTemplatesTest, AKilledRoomGuardIsCountedOnceAndOpensTheEnemyLockedDoor) {
    Enter({9, 0});  // 94: one EnemyMelee, Left enemy-locked, Right open
    ASSERT_EQ(Room().EnemiesCount(), 1);
    GameObject* enemy = scene().Find("EnemyMelee");
    ASSERT_NE(enemy, nullptr);
    Ref<GameObject> watched(enemy);
    auto* health = enemy->GetComponent<DamageableObject>();
    health->SetDamage(2);
    EXPECT_FALSE(Logged("Enemies left: 0"));
    // Both blows land before a frame runs, so the last one can reach a fighter that is already
    // dead but not yet removed. A second count would show as "Enemies left: -1".
    health->SetDamage(5);
    health->SetDamage(5);
    Frames(1);
    EXPECT_FALSE(watched);
    EXPECT_TRUE(Logged("Enemies left: 0"));
    EXPECT_TRUE(Logged("activate room"));
    EXPECT_FALSE(Logged("Enemies left: -1"));
    bool opened = false;
    for (const Ref<DoorController>& door : Room().Doors)
        if (door && door->DoorStatus == DoorStatus::Opened) opened = true;
    EXPECT_TRUE(opened);
    WorldData world = GameData::LoadOrCreateWorld();
    // Exactly one entry: a missing record fails, and so does a room written down twice.
    EXPECT_EQ(std::count(world.activatedRooms.begin(), world.activatedRooms.end(), 94), 1);
}

TEST_F(FightingTemplatesTest, BoxesBrokenBesideTheHeroPayTheirLootIntoHisPockets) {
    Enter({4, 0});  // 89: nobody else in the room
    GameObject* hero = Hero();
    {
        BuildScope build(scene());
        AddHeroCollectors(scene(), *hero);
    }
    auto* health = hero->GetComponent<DamageableObject>();
    // Brings the hero down to 6, the figure subtracted below, so that hearts have something to
    // heal.
    health->SetDamage(4);
    const Vec3 home = hero->transform().Position();
    // A fixed seed makes the loot rolls repeat from run to run, so the bounds below cannot fail by
    // chance.
    Random::Seed(21);
    for (int box = 0; box < 12; ++box) {
        GameObject* crate = _runtime->Instantiate("BoxWithHealth", home + Vec3(0, 0, -1.5f), Quat::Identity());
        Ref<GameObject> watched(crate);
        Frames(1);
        crate->GetComponent<DamageableObject>()->SetDamage(BoxHealth);
        Frames(50);  // the loot lands near the box
        ASSERT_FALSE(watched);
        // The hero walks over each piece.
        for (const char* drop : {"Coin", "Heart"})
            for (auto& object : scene().Objects())
                if (object->Name() == drop && object->GetComponent<Rigidbody>()) {
                    EXPECT_LT(Vec3::Distance(object->transform().Position(), home), 3.5f) << "thrown gently";
                    hero->transform().SetPosition(object->transform().Position());
                    Frames(2);
                }
        // Back to the start, so the next box again stands 1.5 units away, with ten frames for
        // pieces still on their way to him.
        hero->transform().SetPosition(home);
        Frames(10);
    }
    EXPECT_EQ(CountNamed("Coin") + CountNamed("Heart"), 0) << "every drop was caught and pulled in";
    const int coins = GameData::GetData(DataKey::Coins);
    const float healed = health->GetHealth() - 6.0f;
    // Rows: two coins at 0.6, a heart at 0.2, nothing at 0.2.
    EXPECT_EQ(coins % 2, 0);
    // Twelve boxes at 0.6 pay about seven times, or some 14 coins; the bounds allow from 4 to 11
    // paying boxes.
    EXPECT_GE(coins, 8);
    EXPECT_LE(coins, 22);
    EXPECT_GE(healed, 0.0f);
    EXPECT_LE(healed, 4.0f);
}


// Every hit flashes a fighter's whole look for a moment (a warm tint with calm effects, also
// when they were chosen after the fighter was built), and a death leaves remains that smoke,
// fade and go.
TEST_F(FightingTemplatesTest, AHitFlashesTheFighterAndItsDeathLeavesRemainsThatGo) {
    Enter({4, 0});
    for (bool calm : {false, true}) {
        SCOPED_TRACE(calm ? "calm" : "lively");
        // Built under the opposite setting and switched afterwards, so a flash material picked at
        // build time would be the wrong one.
        EffectsSetting::SetCalm(!calm);
        GameObject* fighter = Build("EnemyMelee");
        EffectsSetting::SetCalm(calm);
        auto* look = fighter->transform().Find("Body")->gameObject().GetComponent<MeshRenderer>();
        ASSERT_NE(look, nullptr);
        const auto normal = look->Material();
        // One point must leave the fighter alive, or its look could not be seen returning after 15
        // frames, which is 0.3 s.
        fighter->GetComponent<DamageableObject>()->SetDamage(1);
        EXPECT_EQ(look->Material(), HitFlashMaterial(calm));
        Frames(15);
        EXPECT_EQ(look->Material(), normal) << "back to its own look";
        fighter->GetComponent<DamageableObject>()->SetDamage(99);
        Frames(1);
        EXPECT_EQ(CountNamed(FighterRemains), 1);
        Frames(150);
        EXPECT_EQ(CountNamed(FighterRemains), 0) << "the remains are gone after a few seconds";
    }
}

}  // namespace
}  // namespace hw
