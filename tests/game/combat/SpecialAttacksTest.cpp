/*
 * Checks three timed enemy attacks: a leap that strikes on landing, a flight that shoots on the
 * way, and a laser beam that hurts by the half second. An attacker is built with its ability, runs
 * a frame, gets its Attack call and is then sampled frame by frame for height, spawned bullets,
 * health or drawn beam points. Leap and flight park their cooldown at 999 while under way, and the
 * landing or a shot sets the real one. The laser tests add beam templates and an emitter on top of
 * the same helpers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/LineRenderer.h"
#include "game/combat/FlyingAttackAbility.h"
#include "game/combat/JumpAttackAbility.h"
#include "game/combat/LaserAttackAbility.h"
#include "game/combat/LaserController.h"
#include "tests/game/combat/EnemyFixture.h"

namespace hw::test {
namespace {

// Records the attacker's height every fixed step.
class FlightRecorder : public Component {
public:
    std::vector<float> heights;

protected:
    void FixedUpdate() override { heights.push_back(transform().Position().y); }
};

class SpecialAttacksTest : public EnemyFixture {
protected:
    template <class T>
    T* MakeAttacker(const Vec3& at) {
        BuildScope build(scene);
        GameObject* attacker = MakeWalker("Attacker", "Enemy", at);
        T* ability = attacker->AddComponent<T>();
        // Without this, a delay before firing could shift the times that the tests measure from
        // the Attack call.
        ability->SetMaximumPrefireDelay(0.0f);
        return ability;
    }
    // Frames until `done` holds, at most `limit` seconds; returns the seconds taken.
    template <class F>
    float RunUntil(F done, float limit) {
        float t = 0;
        // The condition is tested before the first frame, so one that already holds returns 0.
        // Running into the limit is not reported here; the caller sees it in the returned time or
        // in its own checks.
        while (!done() && t < limit) {
            Frame();
            t += ArenaFrame;
        }
        return t;
    }
};

TEST_F(SpecialAttacksTest, ALeapOfThreeUnitsTakesHalfASecondUpAndDownAndStrikesOnLanding) {
    GameObject* hero = MakeObject("Hero", "Player", {3, 0, 0});
    auto* leap = MakeAttacker<JumpAttackAbility>({0, 0, 0});
    leap->SetBulletTemplate("Bullet");
    leap->SetDelay(0.1f);
    leap->SetCooldown(2.0f);
    auto* heights = leap->gameObject().AddComponent<FlightRecorder>();
    Frame();
    // Drops the samples from before the attack, so index 0 is the first step of the leap and an
    // index can be read as time.
    heights->heights.clear();

    leap->Attack(hero);
    EXPECT_TRUE(leap->Active());
    EXPECT_FLOAT_EQ(leap->GetDefaultDuration(), 0.5f);
    EXPECT_FLOAT_EQ(leap->GetCurrentCooldown(), 999.0f);
    EXPECT_EQ(leap->TargetPosition(), Vec3(3, 0, 0));
    const float took = RunUntil([&] { return !leap->Active(); }, 2.0f);
    EXPECT_NEAR(took, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(leap->GetCurrentCooldown(), 2.0f) << "the cooldown waited at 999; the landing sets it";
    EXPECT_EQ(CountNamed("Bullet"), 0) << "the strike comes after its delay";

    float peak = 0;
    size_t peakStep = 0;
    for (size_t i = 0; i < heights->heights.size(); ++i)
        if (heights->heights[i] > peak) peak = heights->heights[i], peakStep = i;
    EXPECT_NEAR(peak, 0.5f, 0.05f);
    // The top comes halfway through the 0.5 s leap. Turning the step into seconds counts one
    // recorded height per frame.
    EXPECT_NEAR(static_cast<float>(peakStep) * ArenaFrame, 0.25f, 0.05f);
    EXPECT_NEAR(leap->transform().Position().y, 0.0f, 0.05f);
    EXPECT_NEAR(leap->transform().Position().x, 3.0f, 0.05f);

    // The strike's delay is 0.1 s from landing: nothing yet after 0.06 s, one bullet after 0.14 s.
    Advance(0.06f);
    EXPECT_EQ(CountNamed("Bullet"), 0);
    Advance(0.08f);
    EXPECT_EQ(CountNamed("Bullet"), 1);
    EXPECT_TRUE(leap->IsAttacking()) << "the strike's attacking time is the leap's length";
    // The whole info log is compared, so these messages, their order and their number format are
    // fixed by the test.
    const std::vector<std::string> expected = {"Pos = 3.000000, 0.000000", "Start jump!", "Duration = 0.500000",
                                               "Stop jump!"};
    EXPECT_EQ(log.Infos(), expected);
}

TEST_F(SpecialAttacksTest, ALeapIntoAWallRisesAndSinksInPlace) {
    GameObject* hero = MakeObject("Hero", "Player", {3, 0, 0});
    MakeWall({0.5f, 1, 0}, {0.2f, 2, 2});  // its face 0.4 ahead
    auto* leap = MakeAttacker<JumpAttackAbility>({0, 0, 0});
    auto* heights = leap->gameObject().AddComponent<FlightRecorder>();
    Frame();
    heights->heights.clear();
    leap->Attack(hero);
    RunUntil([&] { return !leap->Active(); }, 2.0f);
    // The wall blocks the way forward but must not cut the leap short: the height still reaches
    // the usual 0.5 and returns to the floor.
    EXPECT_NEAR(leap->transform().Position().x, 0.0f, 0.02f);
    float peak = 0;
    for (float h : heights->heights) peak = std::max(peak, h);
    EXPECT_NEAR(peak, 0.5f, 0.05f);
    EXPECT_NEAR(leap->transform().Position().y, 0.0f, 0.05f);
}

TEST_F(SpecialAttacksTest, AFlightShootsEveryPeriodButNotInItsLastAndClimbsAndSinksInItsOuterTenths) {
    GameObject* hero = MakeObject("Hero", "Player", {0, 0, 10});
    auto* flight = MakeAttacker<FlyingAttackAbility>({0, 0, 0});
    // With a period of 0.5 s, shots fall due at 0.5, 1.0, 1.5 and 2.0 s. The one at 2.5 s lies in
    // the last period, which begins at 2.3 s, and is left out, so four remain.
    flight->SetDuration(2.8f);
    flight->SetAttackPeriod(0.5f);
    flight->SetCooldown(0.1f);
    flight->SetBulletTemplate("Bullet");
    flight->SetAttackType(AttackType::VectorToTarget);
    // The target is 10 units away, so the range is set wide enough not to keep the flight from
    // shooting.
    flight->SetRange(100.0f);
    auto* heights = flight->gameObject().AddComponent<FlightRecorder>();
    Frame();
    heights->heights.clear();
    flight->Attack(hero);

    std::vector<float> shots;
    float t = 0;
    size_t bullets = 0;
    while (t < 3.5f) {
        Frame();
        t += ArenaFrame;
        // A shot is noticed by the bullet count rising from one frame to the next, so its time is
        // exact to a frame.
        if (static_cast<size_t>(CountNamed("Bullet")) > bullets) shots.push_back(t);
        bullets = static_cast<size_t>(CountNamed("Bullet"));
        // Only the shots count as attacking; the take-off does not.
        if (t < 0.45f) {
            EXPECT_FALSE(flight->IsAttacking()) << "at " << t;
        }
        if (!shots.empty()) {
            EXPECT_TRUE(flight->IsAttacking()) << "at " << t;
        }
        if (flight->Active()) {
            // Parked before the first shot; each shot sets the real one, which waits while airborne.
            const float cooldown = flight->GetCurrentCooldown();
            EXPECT_TRUE(cooldown == 999.0f || cooldown == 0.1f) << cooldown << " at " << t;
        }
    }
    ASSERT_EQ(shots.size(), 4u);
    for (size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR(shots[i], 0.5f * static_cast<float>(i + 1), 0.05f);
    EXPECT_FALSE(flight->Active());

    // 0.28 s of climbing at 3 units per second, level flight, 0.28 s of sinking.
    float peak = 0;
    for (float h : heights->heights) peak = std::max(peak, h);
    // A tenth of 2.8 s is 0.28 s, and at 3 units per second that makes 0.84.
    EXPECT_NEAR(peak, 0.84f, 0.07f);
    EXPECT_NEAR(heights->heights.at(14), peak, 1e-4f) << "level after the first tenth";
    EXPECT_NEAR(heights->heights.at(120), peak, 1e-4f) << "still level before the last tenth";
    EXPECT_NEAR(flight->transform().Position().y, 0.0f, 0.07f);
    // The flight has a landing place of its own: the hero stands at z = 10, while the place must
    // lie within 4.5 in x and 3 in z of the origin.
    const Vec3 landing = flight->TargetPosition();
    EXPECT_NEAR(flight->transform().Position().x, landing.x, 0.05f);
    EXPECT_NEAR(flight->transform().Position().z, landing.z, 0.05f);
    EXPECT_LE(std::fabs(landing.x), 4.5f);
    EXPECT_LE(std::fabs(landing.z), 3.0f);
}

TEST_F(SpecialAttacksTest, AFlightNoLongerThanTwoPeriodsFiresNothingAndLeavesTheCooldownParked) {
    GameObject* hero = MakeObject("Hero", "Player", {0, 0, 5});
    // At 1.0 s the shot due at 0.5 s already falls into the last period, so exactly two periods is
    // still too short.
    for (float duration : {1.0f, 0.8f}) {
        auto* flight = MakeAttacker<FlyingAttackAbility>({0, 0, 0});
        flight->SetDuration(duration);
        flight->SetAttackPeriod(0.5f);
        flight->SetBulletTemplate("Bullet");
        Frame();
        flight->Attack(hero);
        Advance(1.5f);
        EXPECT_FALSE(flight->Active()) << duration;
        EXPECT_EQ(CountNamed("Bullet"), 0) << duration;
        // No shot was fired to set the real cooldown, so the parked value remains. The loose limit
        // allows for it running down after the landing.
        EXPECT_GT(flight->GetCurrentCooldown(), 990.0f) << duration;
        // Cleared away so that the next duration starts without the old attacker.
        Destroy(&flight->gameObject());
        Frame();
    }
}

class LaserTest : public SpecialAttacksTest {
protected:
    void SetUp() override {
        runtime.RegisterTemplate("Beam", [](Scene& s) {
            GameObject* beam = s.CreateObject("Beam");
            // The beam's texture scale and offset are read from this material later on.
            beam->AddComponent<LineRenderer>()->SetMaterial(Material::Create(ShaderKind::Unlit));
            return beam;
        });
        runtime.RegisterTemplate("BeamStart", [](Scene& s) { return s.CreateObject("BeamStart"); });
        runtime.RegisterTemplate("BeamEnd", [](Scene& s) { return s.CreateObject("BeamEnd"); });
    }
    // An emitter at the origin whose point looks along +x, 0.5 above the floor.
    LaserAttackAbility* MakeLaser(float duration, float cooldown, int damage) {
        BuildScope build(scene);
        GameObject* emitter = MakeObject("Laser", "Enemy", {0, 0, 0});
        GameObject* point = scene.CreateObject("BeamPoint", &emitter->transform());
        point->transform().SetLocalPosition({0, 0.5f, 0});
        // An unrotated point looks along +z; a quarter turn about up makes it look along +x, where
        // the tests put the hero.
        point->transform().SetRotation(Quat::AngleAxis(90.0f, Vec3::Up()));
        auto* laser = emitter->AddComponent<LaserAttackAbility>();
        laser->SetMaximumPrefireDelay(0.0f);
        laser->SetDuration(duration);
        laser->SetCooldown(cooldown);
        laser->SetDamage(damage);
        laser->SetBeamTemplates("Beam", "BeamStart", "BeamEnd");
        laser->SetBeamStarPoint(point);
        return laser;
    }
};

TEST_F(LaserTest, AHeroInTheBeamLosesDamageAtOnceAndEveryHalfSecond) {
    DamageableObject* hero = MakeHero({4, 0, 0}, 20);
    auto* laser = MakeLaser(1.2f, 3.0f, 2);
    Frame();
    // No target is given: the beam goes where its point looks and hurts the hero standing in the
    // way.
    laser->Attack(nullptr);
    EXPECT_FLOAT_EQ(hero->GetHealth(), 18.0f) << "the first hit is at once";
    std::vector<float> hits;
    float health = hero->GetHealth();
    // Runs on past the beam's 1.2 s. Hits at 0, 0.5 and 1.0 s take 3 times 2 from 20; the first
    // came before the loop, so the loop records two.
    for (int frame = 1; frame <= 75; ++frame) {
        Frame();
        if (hero->GetHealth() < health) hits.push_back(static_cast<float>(frame) * ArenaFrame);
        health = hero->GetHealth();
    }
    EXPECT_FLOAT_EQ(hero->GetHealth(), 14.0f) << "three hits of 2 in 1.2 s";
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0], 0.5f, 0.03f);
    EXPECT_NEAR(hits[1], 1.0f, 0.05f);
    EXPECT_FALSE(laser->Active());
}

// A hit falls due every 0.5 s, so a beam whose length is a whole number of half seconds has
// one due in the very frame it goes out: that one must not land.
TEST_F(LaserTest, ABeamHurtsOnlyWhileItIsOn) {
    const struct {
        float duration;
        // A beam of 1.0 s hits at 0 and 0.5 s, and the hit due at 1.0 s is dropped, which makes
        // two.
        int hits;
    } cases[] = {{0.5f, 1}, {1.0f, 2}, {2.0f, 4}};
    for (const auto& c : cases) {
        DamageableObject* hero = MakeHero({4, 0, 0}, 20);
        auto* laser = MakeLaser(c.duration, 10.0f, 1);
        Frame();
        laser->Attack(nullptr);
        // The extra half second gives a late hit time to show.
        Advance(c.duration + 0.5f);
        EXPECT_FLOAT_EQ(hero->GetHealth(), static_cast<float>(20 - c.hits)) << c.duration << " s";
        EXPECT_FALSE(laser->Active()) << c.duration << " s";
        Destroy(&hero->gameObject());
        Destroy(&laser->gameObject());
        Frame();
    }
}

TEST_F(LaserTest, TheBeamIsDrawnToWhatItHitsAndRemovedAfterItsDuration) {
    MakeHero({4, 0, 0});
    auto* laser = MakeLaser(1.0f, 2.0f, 1);
    Frame();
    laser->Attack(nullptr);
    Frame();
    ASSERT_NE(laser->Line(), nullptr);
    // A reference to the line's own points, so it has to be read before the beam is removed
    // further down.
    const std::vector<Vec3>& points = laser->Line()->Positions();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(Vec3::Distance(points[0], {0, 0.5f, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(points[1].x, 3.7f, 1e-3f) << "the hero's near face";
    EXPECT_EQ(scene.Find("BeamEnd")->transform().Position(), points[1]);
    auto material = laser->Line()->Material();
    // The texture repeats once every 3 units, so a beam of 3.7 units carries about 1.23 repeats
    // and is not stretched.
    EXPECT_NEAR(material->TextureScale.x, 3.7f / 3.0f, 1e-3f);
    EXPECT_LT(material->TextureOffset.x, 0.0f) << "the texture scrolls";
    Advance(1.1f);
    EXPECT_EQ(CountNamed("Beam") + CountNamed("BeamStart") + CountNamed("BeamEnd"), 0);
}

TEST_F(LaserTest, ABeamThatHitsNothingKeepsItsDrawingAndHurtsNobody) {
    DamageableObject* hero = MakeHero({4, 0, 0});
    auto* laser = MakeLaser(2.0f, 3.0f, 1);
    Frame();
    laser->Attack(nullptr);
    Frame();
    // A copy on purpose: a reference would follow a later redraw and make the comparison below
    // meaningless.
    const std::vector<Vec3> drawn = laser->Line()->Positions();
    hero->transform().SetPosition({0, 0, 6});  // out of the beam
    Advance(0.6f);
    // Just the hit at the start counted; the one due at 0.5 s found the hero gone.
    EXPECT_FLOAT_EQ(hero->GetHealth(), 9.0f);
    EXPECT_EQ(laser->Line()->Positions(), drawn);
}

TEST_F(LaserTest, AnEmitterFiresWheneverReadyAndADyingEmitterTakesItsBeam) {
    DamageableObject* hero = MakeHero({4, 0, 0}, 50);
    auto* laser = MakeLaser(0.4f, 1.0f, 1);
    laser->gameObject().AddComponent<LaserController>();
    // Each beam lasts 0.4 s, less than the half second between hits, so it hurts once: 50 - 3 =
    // 47. The third beam, begun at 2 s, is still on at this moment.
    Advance(2.1f);  // beams at 0, 1 and 2 s
    EXPECT_FLOAT_EQ(hero->GetHealth(), 47.0f);
    EXPECT_TRUE(laser->Active());
    Destroy(&laser->gameObject());
    Frame();
    // The beam's parts must go with the emitter even though the beam had time left.
    EXPECT_EQ(CountNamed("Beam") + CountNamed("BeamStart") + CountNamed("BeamEnd"), 0);
}

TEST_F(LaserTest, LeavingTheRoomMidBeamTakesEverythingAlong) {
    MakeHero({4, 0, 0});
    auto* laser = MakeLaser(2.0f, 3.0f, 1);
    Frame();
    laser->Attack(nullptr);
    Frame();
    // The next scene is empty, so an object found after the change could only be a leftover of the
    // beam, the emitter or the old room.
    runtime.RegisterScene("Next", [](Scene&) {});
    runtime.LoadSceneNow("Next");
    Frames(3);
    EXPECT_TRUE(scene.Objects().empty());
}

}  // namespace
}  // namespace hw::test
