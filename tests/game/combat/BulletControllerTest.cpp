/*
 * Flies projectiles through a small scene, 0.02 s a frame, and checks where they are, whom they
 * hurt and which effects they leave. A typical test places targets, spawns a projectile from a
 * template, adjusts it before the next frame, then runs frames and reads health, positions and
 * counts of named objects. A projectile can destroy itself on the way, so tests that may outlive
 * it hold a Ref, which turns false once the object is gone. The expected figures rest on the
 * fixture's geometry: target boxes 0.6 wide and 1 high, bullet and shell spheres of radius 0.1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/combat/DestroyByTime.h"
#include "game/combat/SpawnOnDestroy.h"
#include "game/combat/TimerBulletController.h"
#include "game/platform/GamePause.h"
#include "tests/game/combat/CombatFixture.h"

namespace hw::test {
namespace {

class BulletControllerTest : public CombatFixture {
protected:
    // Replaces the range of 100 that Spawn sets with 20 and names an impact effect, so a test can
    // tell an explosion from a quiet removal by counting "Effect". No frame runs in here, so
    // callers can still change any setting before the shot moves.
    BulletController* Shot(const Vec3& at, const Vec3& direction, float speed = 5.0f) {
        auto* bullet = Spawn("Bullet", at);
        bullet->Speed = speed;
        bullet->MaxDistance = 20.0f;
        bullet->SetImpactParticle("Effect");
        bullet->SetVector(direction);
        return bullet;
    }
};

// At 10 units per second a frame covers 0.2 units. 24 frames bring the shot to 4.8, still inside
// its budget of 5, and the 25th uses the budget up.
TEST_F(BulletControllerTest, SpentDistanceBudgetRemovesItWithoutExploding) {
    auto* bullet = Shot({0, 0.5f, 0}, Vec3::Forward(), 10.0f);
    bullet->MaxDistance = 5.0f;
    Ref<GameObject> object = &bullet->gameObject();
    Advance(0.48f);
    ASSERT_TRUE(object);
    EXPECT_NEAR(object->transform().Position().z, 4.8f, 1e-3f);
    Frame();  // 0.5 s of frame time have passed now
    EXPECT_FALSE(object);
    EXPECT_EQ(CountNamed("Effect"), 0);
}

TEST_F(BulletControllerTest, SetVectorNormalisesAndTurnsTheProjectile) {
    auto* bullet = Spawn("Bullet", {});
    bullet->SetVector({3, 0, 0});
    EXPECT_EQ(bullet->MoveVector(), Vec3(1, 0, 0));
    EXPECT_NEAR(bullet->transform().Forward().x, 1.0f, 1e-5f);
    // A zero vector has no direction to normalise. It has to come back as zero, not as the NaN a
    // division by its length would give.
    bullet->SetVector(Vec3::Zero());
    EXPECT_EQ(bullet->MoveVector(), Vec3::Zero());
}

// The target stands at z 2 and its box reaches 0.3 towards the shot, which puts the near face, and
// so the effect, at 1.7. The effect belongs there and not at the bullet's centre, which is still
// about 0.1 short of the face at contact.
TEST_F(BulletControllerTest, HitHurtsTheTargetAndExplodesAtItsNearestPoint) {
    DamageableObject* enemy = MakeTarget("Enemy", "Enemy", {0, 0, 2}, 5);
    auto* bullet = Shot({0, 0.5f, 0}, Vec3::Forward());
    bullet->Damage = 2;
    bullet->SetEffectsScale({0.2f, 0.2f, 0.2f});
    Ref<GameObject> object = &bullet->gameObject();
    // Stops in the frame of the impact, after about 16 of the 50 frames allowed, so that the
    // effect's 3 s are counted from its creation and not from some later frame.
    for (int i = 0; i < 50 && object; ++i) Frame();
    EXPECT_FALSE(object);
    EXPECT_FLOAT_EQ(enemy->GetHealth(), 3.0f);
    GameObject* impact = scene.Find("Effect");
    ASSERT_NE(impact, nullptr);
    EXPECT_NEAR(impact->transform().Position().z, 1.7f, 1e-3f) << "the box's near face";
    EXPECT_EQ(impact->transform().LocalScale(), Vec3(0.2f, 0.2f, 0.2f));
    // 2.9 s and then 0.2 s bracket the lifetime: still there at 2.9, gone at 3.1.
    Advance(2.9f);
    EXPECT_EQ(CountNamed("Effect"), 1);
    Advance(0.2f);
    EXPECT_EQ(CountNamed("Effect"), 0) << "the impact effect lives 3 s";
}

// Two different reasons to be passed over: the first object carries the friendly tag, the second
// is untagged and is spared only because its collider is a trigger. Both have health, so a wrong
// hit would show there as well as in the effect count.
TEST_F(BulletControllerTest, FriendliesAndTriggerAreasAreFlownThrough) {
    DamageableObject* friendA = MakeTarget("Friend", "Enemy", {0, 0, 1});
    GameObject* area = MakeObject("Area", "Untagged", {0, 0.5f, 2.5f});
    area->AddComponent<SphereCollider>()->SetIsTrigger(true);
    auto* areaHealth = area->AddComponent<DamageableObject>();
    areaHealth->SetMaxHealthSetting(10);
    auto* bullet = Shot({0, 0.5f, 0}, Vec3::Forward());
    // Overrides the "Player" that Spawn put in; with that value the first target would be a foe
    // and stop the shot at z 1.
    bullet->FriendlyTag = "Enemy";
    Ref<GameObject> object = &bullet->gameObject();
    // 40 frames of 0.1 units carry the shot to about z 4, beyond the centres of both obstacles.
    Advance(0.8f);
    ASSERT_TRUE(object);
    EXPECT_GT(object->transform().Position().z, 3.5f);
    EXPECT_FLOAT_EQ(friendA->GetHealth(), 10.0f);
    EXPECT_FLOAT_EQ(areaHealth->GetHealth(), 10.0f);
    EXPECT_EQ(CountNamed("Effect"), 0);
}

TEST_F(BulletControllerTest, EachColliderIsHandledOncePerPhysicsStep) {
    // Two colliders of one enemy, both entered in the same step.
    DamageableObject* enemy = MakeTarget("Enemy", "Enemy", {0, 0, 0}, 10);
    // The first box spans heights 0 to 1 and this one 1.0 to 1.4. A bullet of radius 0.1 placed at
    // height 1.0 overlaps both at once.
    auto* second = enemy->gameObject().AddComponent<BoxCollider>();
    second->SetSize({0.6f, 0.4f, 0.6f});
    second->SetCenter({0, 1.2f, 0});
    Spawn("Bullet", {0, 1.0f, 0});
    Frame();
    Frame();
    // Each of the two contacts takes the default damage of 1, so 10 becomes 8. No effect is
    // counted because this bullet was given no impact particle.
    EXPECT_FLOAT_EQ(enemy->GetHealth(), 8.0f) << "one hit per collider";
    EXPECT_EQ(CountNamed("Effect"), 0);

    // The same collider reported twice within one step counts once.
    auto* bullet = Spawn("Bullet", {5, 5, 5});
    bullet->SetImpactParticle("Effect");
    Frame();
    auto* box = enemy->GetComponent<BoxCollider>();
    // This bullet sits far from any collider, so the two reports sent by hand, with no frame
    // between them, are its only contacts. Health goes from 8 to 7, not 6, and one explosion
    // follows.
    bullet->gameObject().SendTriggerEnter(*box);
    bullet->gameObject().SendTriggerEnter(*box);
    EXPECT_FLOAT_EQ(enemy->GetHealth(), 7.0f);
    Frame();
    EXPECT_EQ(CountNamed("Effect"), 1);
}

// The blast sits on the direct target's near face, at (0, 0, 1.7). Measured from there to the
// origins, the direct target is 0.3 away, the near one about 1.53, the edge one 2 and the far one
// about 4. The own one is only 1 away and is spared by its "Player" tag, which is the friendly tag
// Spawn sets by default.
TEST_F(BulletControllerTest, AreaDamageHurtsEveryoneInRangeButFriends) {
    DamageableObject* direct = MakeTarget("Direct", "Enemy", {0, 0, 2});
    DamageableObject* near = MakeTarget("Near", "Enemy", {1.5f, 0, 2});
    DamageableObject* edge = MakeTarget("Edge", "Untagged", {0, 0, 3.7f});  // 2 from the blast
    DamageableObject* far = MakeTarget("Far", "Enemy", {4, 0, 2});
    DamageableObject* own = MakeTarget("Own", "Player", {-1, 0, 1.7f});
    Frame();
    // Fired at height 0, level with the targets' origins, to keep the distances flat. From height
    // 0.5 the edge target would be about 2.06 away and fall outside the range of 2.
    auto* bullet = Shot({0, 0, 0}, Vec3::Forward());
    bullet->Damage = 3;
    bullet->SetExplosionRange(2.0f);
    Advance(0.5f);
    // The contact and the blast each take 3, so 10 becomes 4.
    EXPECT_FLOAT_EQ(direct->GetHealth(), 4.0f) << "hit directly and by the blast";
    EXPECT_FLOAT_EQ(near->GetHealth(), 7.0f);
    EXPECT_FLOAT_EQ(edge->GetHealth(), 7.0f) << "a distance equal to the range is in range";
    EXPECT_FLOAT_EQ(far->GetHealth(), 10.0f);
    EXPECT_FLOAT_EQ(own->GetHealth(), 10.0f);
}

TEST_F(BulletControllerTest, HomingShotFollowsItsTargetAndHitsItOnArrival) {
    DamageableObject* enemy = MakeTarget("Enemy", "Enemy", {4, 0, 0});
    enemy->gameObject().GetComponent<BoxCollider>()->SetEnabled(false);  // only the arrival can hit
    auto* bullet = Spawn("Bullet", {0, 0.5f, 0});
    bullet->Speed = 4.0f;
    bullet->MaxDistance = 20.0f;
    bullet->SetImpactParticle("Effect");
    // Takes the place of SetVector: the shot gets its heading from the target, which may move
    // while it flies.
    bullet->SetTargetToFollow(&enemy->gameObject());
    Ref<GameObject> object = &bullet->gameObject();
    Advance(0.5f);
    ASSERT_TRUE(object);
    // Half a second at 4 units per second gives exactly 2 only on a level path. Diving from 0.5 to
    // the target's origin at height 0 would leave x near 1.985, outside the tolerance.
    EXPECT_NEAR(object->transform().Position().x, 2.0f, 1e-3f);
    enemy->transform().SetPosition({2, 0, 3});  // the target steps aside; the shot turns
    // The target is now 3 units away, or 0.75 s of flight. The shot is still on its way after 0.5
    // s and has arrived after 0.8 s.
    Advance(0.5f);
    EXPECT_TRUE(object);
    EXPECT_GT(object->transform().Position().z, 1.0f);
    Advance(0.3f);
    EXPECT_FALSE(object);
    EXPECT_FLOAT_EQ(enemy->GetHealth(), 9.0f);
    GameObject* impact = scene.Find("Effect");
    ASSERT_NE(impact, nullptr);
    // The shot arrives at height 0.5 and the target's origin is at 0, so the middle is 0.25.
    EXPECT_NEAR(impact->transform().Position().y, 0.25f, 0.1f) << "between the shot and the target";
}

// Contact and arrival are two ways to hit the same target, and they can fall in the same frame.
// The shot moves 0.5 units a frame, while it touches the box from only 0.4 units off its centre
// line. If both counted, health would drop to 8 instead of 9.
TEST_F(BulletControllerTest, HomingShotThatExplodesOnContactDoesNotArriveAgain) {
    // Started at every phase of the physics step relative to the arrival frame.
    for (int offset = 0; offset < 8; ++offset) {
        DamageableObject* enemy = MakeTarget("Enemy", "Enemy", {0, 0, 3.0f + 0.13f * float(offset)});
        auto* bullet = Spawn("Bullet", {0, 0.5f, 0});
        bullet->Speed = 25.0f;  // fast enough to reach the aim point in the frame of the contact
        bullet->SetTargetToFollow(&enemy->gameObject());
        Advance(1.0f);
        EXPECT_FLOAT_EQ(enemy->GetHealth(), 9.0f) << offset;
        // Clears the lane, so that the next round's shot can meet only its own target. The frame
        // after it lets the removal take effect.
        Destroy(&enemy->gameObject());
        Frame();
    }
}

// The base class refuses a target point: it logs one error and stays where it was, without
// starting to move. The size is asserted first because the next line indexes into the list.
TEST_F(BulletControllerTest, PlainProjectileCannotFlyToAPoint) {
    auto* bullet = Spawn("Bullet", {1, 1, 1});
    bullet->MaxDistance = 1.0f;
    bullet->SetTargetPosition({3, 0, 3});
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0], "Can't use SetPosition on BulletController, use it in child classes");
    Frame();
    EXPECT_EQ(bullet->transform().Position(), Vec3(1, 1, 1));
}

// The two effects differ in ownership. The carried one becomes a child of the projectile and moves
// with it, while the flash has no parent and stays where the shot began. The flash's yaw adds the
// projectile's 90 degrees to the template's own 10.
TEST_F(BulletControllerTest, SetupCarriesItsEffectAndLeavesAMuzzleFlash) {
    runtime.RegisterTemplate("Flash", [](Scene& s) {
        GameObject* flash = s.CreateObject("Flash");
        flash->transform().SetEulerAngles({0, 10, 0});
        return flash;
    });
    // Instantiated directly because Spawn always uses the identity rotation, which would hide
    // whether the projectile's turn reaches the flash.
    GameObject* object = runtime.Instantiate("Bullet", {2, 1, 0}, Quat::Euler(0, 90, 0));
    auto* bullet = object->GetComponent<BulletController>();
    bullet->MaxDistance = 100.0f;
    bullet->SetProjectileParticle("Effect");
    bullet->SetMuzzleParticle("Flash");
    bullet->SetEffectsScale({0.3f, 0.3f, 0.3f});
    Frame();
    GameObject* carried = bullet->ProjectileParticle();
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->transform().Parent(), &object->transform());
    EXPECT_EQ(carried->transform().LocalScale(), Vec3(0.3f, 0.3f, 0.3f));
    GameObject* flash = scene.Find("Flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->transform().Parent(), nullptr);
    EXPECT_NEAR(flash->transform().EulerAngles().y, 100.0f, 1e-2f);
    EXPECT_NEAR(flash->transform().Position().x, 2.0f, 1e-5f);
    // With the frame already run this makes 73 frames, or 1.46 s. Five more give 1.56 s, so the
    // two counts lie on either side of the lifetime.
    Advance(1.44f);
    EXPECT_EQ(CountNamed("Flash"), 1);
    Advance(0.1f);
    EXPECT_EQ(CountNamed("Flash"), 0) << "the muzzle flash lives 1.5 s";
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ArtilleryTest : public CombatFixture {};

// The ground distance from (0, 0) to (3, 4) is 5, covered in one second, hence a speed of 5. The
// drop of 2 in height is left out; with it the distance would be about 5.39.
TEST_F(ArtilleryTest, ShellPeaksHalfWayAndIsBackAtItsHeightAfterTheFlight) {
    runtime.RegisterTemplate("Marker", [](Scene& s) { return s.CreateObject("Marker"); });
    auto* shell = Spawn<ArtilleryBulletController>("Shell", {0, 2, 0}, "Enemy");
    shell->MaxDistance = 100.0f;
    shell->SetExplosionRange(1.5f);
    shell->SetAreaToDrawTemplate("Marker");
    // Comes after the range and the marker template because the marker is placed during this call:
    // it is looked up below before any frame has run, already scaled to the range of 1.5.
    shell->SetTargetPosition({3, 0, 4});
    EXPECT_FLOAT_EQ(shell->Speed, 5.0f) << "5 units in the default second";
    GameObject* marker = scene.Find("Marker");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->transform().Position(), Vec3(3, 0, 4));
    EXPECT_EQ(marker->transform().LocalScale(), Vec3(1.5f, 1.5f, 1.5f));

    float highest = 0.0f, highestAt = 0.0f;
    // 50 frames are the whole second of flight. The height has to peak around frame 25, and the
    // tolerance of 0.03 s allows one frame either way.
    for (int i = 1; i <= 50; ++i) {
        Frame();
        const float y = shell->transform().Position().y;
        if (y > highest) {
            highest = y;
            highestAt = static_cast<float>(i) * CombatFrame;
        }
    }
    EXPECT_NEAR(highestAt, 0.5f, 0.03f);
    EXPECT_GT(highest, 3.5f);
    const Vec3 end = shell->transform().Position();
    EXPECT_NEAR(end.y, 2.0f, 0.2f);
    EXPECT_NEAR(end.x, 3.0f, 1e-3f);
    EXPECT_NEAR(end.z, 4.0f, 1e-3f);
    // Past the flight time only the height goes on changing; the ground position stays on the
    // target point.
    Advance(0.2f);
    EXPECT_LT(shell->transform().Position().y, 1.5f) << "it keeps sinking";
    EXPECT_NEAR(shell->transform().Position().x, 3.0f, 1e-3f) << "never past the point";
}

TEST_F(ArtilleryTest, ShellExplodesOnTheFloorWithItsBlast) {
    // The box is 1 high and centred at -0.5, so its top lies at height 0, where the effect is
    // expected.
    GameObject* floor = MakeObject("Floor", "Untagged", {0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    DamageableObject* hero = MakeTarget("Hero", "Player", {2.5f, 0, 0});
    // Without a collider the hero cannot be struck directly, so the lost point must come from the
    // blast. He stands 0.5 from the landing point, within the range of 1.
    hero->gameObject().GetComponent<BoxCollider>()->SetEnabled(false);
    auto* shell = Spawn<ArtilleryBulletController>("Shell", {0, 1, 0}, "Enemy");
    shell->MaxDistance = 100.0f;
    shell->SetExplosionRange(1.0f);
    shell->SetImpactParticle("Effect");
    shell->SetTargetPosition({2, 0, 0});
    Ref<GameObject> object = &shell->gameObject();
    Advance(1.5f);
    EXPECT_FALSE(object);
    EXPECT_FLOAT_EQ(hero->GetHealth(), 9.0f);
    GameObject* impact = scene.Find("Effect");
    ASSERT_NE(impact, nullptr);
    EXPECT_NEAR(impact->transform().Position().y, 0.0f, 1e-3f) << "on the floor's top";
}

// A duration of zero would make distance over time infinite. The speed must be 0 instead, so the
// shell keeps its x of exactly 1 and just falls.
TEST_F(ArtilleryTest, ShellWithoutFlightTimeDropsWhereItIs) {
    auto* shell = Spawn<ArtilleryBulletController>("Shell", {1, 2, 1}, "Enemy");
    shell->SetDurationMax(0.0f);
    shell->SetTargetPosition({3, 0, 4});
    EXPECT_EQ(shell->Speed, 0.0f);
    Advance(0.2f);
    const Vec3 p = shell->transform().Position();
    EXPECT_TRUE(std::isfinite(p.y));
    EXPECT_LT(p.y, 2.0f);
    EXPECT_EQ(p.x, 1.0f);
}

// Adds a projectile with a solid sphere of radius 0.1 inside a trigger sphere of 0.2. Gravity is
// off, so it flies level at the velocity a test gives it.
class TimedTest : public CombatFixture {
protected:
    TimedTest() {
        runtime.RegisterTemplate("Sticky", [](Scene& s) {
            GameObject* sticky = s.CreateObject("Sticky");
            sticky->AddComponent<Rigidbody>()->UseGravity = false;
            sticky->AddComponent<SphereCollider>()->SetRadius(0.1f);
            sticky->AddComponent<SphereCollider>()->SetIsTrigger(true);
            // Index 1 has to be the trigger sphere, which was added second; swapping the two
            // additions would resize the solid one.
            sticky->GetComponents<SphereCollider>()[1]->SetRadius(0.2f);
            auto* timed = sticky->AddComponent<TimerBulletController>();
            timed->SetTime(1.0f);
            timed->MaxDistance = 100.0f;
            timed->SetImpactParticle("Effect");
            return sticky;
        });
    }
};

// The timer of 1 s runs from the launch and is not restarted by the contact, which comes after
// about 0.2 s. The projectile is still there at 0.96 s and gone at 1.06 s.
TEST_F(TimedTest, TimedProjectileSticksWithoutHarmAndExplodesOnItsTimer) {
    DamageableObject* enemy = MakeTarget("Enemy", "Enemy", {0, 0, 1});
    auto* timed = Spawn<TimerBulletController>("Sticky", {0, 0.5f, 0});
    timed->SetExplosionRange(1.0f);
    timed->GetComponent<Rigidbody>()->SetVelocity({0, 0, 3});
    Ref<GameObject> object = &timed->gameObject();
    Advance(0.5f);
    ASSERT_TRUE(object);
    // Sticking means becoming a child of the target and losing the body, so physics no longer
    // moves it apart from its new parent.
    EXPECT_EQ(object->transform().Parent(), &enemy->transform());
    EXPECT_EQ(object->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FLOAT_EQ(enemy->GetHealth(), 10.0f) << "a contact does no harm";
    EXPECT_EQ(CountNamed("Effect"), 0);

    enemy->transform().Translate({1, 0, 0});  // it is carried along
    EXPECT_NEAR(object->transform().Position().x, 1.0f, 1e-4f);
    Advance(0.46f);
    EXPECT_TRUE(object);
    Advance(0.1f);
    EXPECT_FALSE(object);
    EXPECT_EQ(CountNamed("Effect"), 1);
    EXPECT_FLOAT_EQ(enemy->GetHealth(), 9.0f) << "the blast, once";
}

TEST(DestroyByTimeTest, RemovesItsObjectAfterItsLifetime) {
    Runtime runtime;
    GameObject* object = runtime.GetScene().CreateObject("Remains");
    object->AddComponent<DestroyByTime>()->DeathTimer = 0.5f;
    Ref<GameObject> watched = object;
    // 24 ticks make 0.48 s and the two after the check bring it to 0.52 s. The tick that lands
    // right on 0.5 s is left unchecked, where rounding could tip it either way.
    for (int i = 0; i < 24; ++i) runtime.Tick(CombatFrame);
    EXPECT_TRUE(watched);
    runtime.Tick(CombatFrame);
    runtime.Tick(CombatFrame);
    EXPECT_FALSE(watched);
}

// Only the position is taken from the owner. Its yaw of 30 and the template's yaw of 45 are both
// dropped, leaving the identity rotation.
TEST(SpawnOnDestroyTest, LeavesItsRemainsUnrotatedWhereTheOwnerStands) {
    Runtime runtime;
    runtime.RegisterTemplate("Remains", [](Scene& s) {
        GameObject* remains = s.CreateObject("Remains");
        remains->transform().SetEulerAngles({0, 45, 0});
        return remains;
    });
    GameObject* owner = runtime.GetScene().CreateObject("Crate");
    owner->transform().SetPosition({1, 2, 3});
    owner->transform().SetEulerAngles({0, 30, 0});
    auto* spawn = owner->AddComponent<SpawnOnDestroy>();
    EXPECT_EQ(spawn->Spawn(), nullptr) << "nothing set, nothing left";
    spawn->SetTemplate("Remains");
    GameObject* remains = spawn->Spawn();
    ASSERT_NE(remains, nullptr);
    EXPECT_EQ(remains->transform().Position(), Vec3(1, 2, 3));
    EXPECT_EQ(remains->transform().Rotation(), Quat::Identity());
}


// A strike that lands holds the game still for its moment of real time and lets go; one that
// meets a wall, or a body already dead, does not.
TEST_F(BulletControllerTest, AStrikeThatLandsHoldsTheGameStillForAMoment) {
    // A health of 0 means the target is killed before the shot is fired; any other value leaves it
    // its 5 points. For the wall the field is not read.
    struct Case {
        const char* name;
        bool target;
        int health;
        bool pauses;
    };
    for (const Case& c : {Case{"living target", true, 5, true}, Case{"dead target", true, 0, false},
                          Case{"wall", false, 0, false}}) {
        SCOPED_TRACE(c.name);
        if (c.target) {
            DamageableObject* enemy = MakeTarget("Enemy", "Enemy", {0, 0, 1.5f}, 5);
            // Health is filled when the target starts, so this frame has to come before the damage
            // meant to kill it.
            Frame();
            if (c.health == 0) enemy->SetDamage(5);
        } else {
            MakeObject("Wall", "Untagged", {0, 0, 1.5f})->AddComponent<BoxCollider>()->SetSize({2, 2, 0.4f});
        }
        auto* strike = Shot({0, 0.5f, 0}, Vec3::Forward());
        strike->HitStop = 0.1f;
        bool paused = false;
        // The flight takes about 0.25 s and the pause 0.1 s, so 40 frames, 0.8 s, hold both with
        // room to spare. The time scale is sampled every frame because the pause is over again by
        // the end.
        for (int i = 0; i < 40; ++i) {
            Frame();
            paused = paused || Time::TimeScale() == 0.0f;
        }
        EXPECT_EQ(paused, c.pauses);
        // The time scale is shared by the whole game, so a pause left standing would freeze the
        // next case as well.
        EXPECT_EQ(Time::TimeScale(), 1.0f) << "the pause lets go";
        for (const char* name : {"Enemy", "Wall"})
            if (GameObject* o = scene.Find(name)) Destroy(o);
        Frame();
    }
}

}  // namespace
}  // namespace hw::test
