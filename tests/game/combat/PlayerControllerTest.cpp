/*
 * Drives a hero through simulated frames and checks how its controller answers the joystick, the
 * jump, an ability that holds it, death and a damaged saved record. A test lays floor, builds the
 * hero, sets the stick, advances time and then reads the controller, the body's transform, the
 * animator and the health. Effects arrive in stages: the velocity follows the stick within one
 * frame, while the turn and the run flag are checked a frame later. Saved records and inventory
 * items are put in place before the hero that should pick them up is built.
 */
#include <algorithm>

#include "game/combat/PlayerWeapons.h"
#include "tests/game/combat/HeroFixture.h"

using namespace hw;
using namespace hw::test;

namespace {

class PlayerControllerTest : public HeroFixture {
protected:
    PlayerControllerTest() { runtime.RegisterScene("GameOverScene", [](Scene&) {}); }
    void SpawnOnOpenFloor() {
        AddFloor(-10, 10, -10, 10);
        SpawnHero();
    }
    Vec3 BodyForward() const { return hero.Body->transform().Forward(); }
};

// The tolerance holds for each axis by itself, not for the distance between the vectors. A failure
// is reported at the line in here, so the failing axis is plain but the calling case is not.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(PlayerControllerTest, JoystickDeflectionSetsSpeedAndDirection) {
    SpawnOnOpenFloor();
    struct Case {
        Vec2 stick;
        Vec3 velocity;
    };
    // The stick's x becomes world x and its y becomes world z, at a full speed of 3.5. For (-0.4,
    // -0.3) the length 0.5 doubles to 1, giving (-0.8, -0.6) times 3.5 = (-2.8, -2.1). For 0.45 it
    // is 0.9 times 3.5 = 3.15, still below full speed.
    const Case cases[] = {
        {{0.3f, 0}, {2.1f, 0, 0}},           // small deflections count double
        {{0, 0.5f}, {0, 0, 3.5f}},           // half a deflection is full speed
        {{-0.4f, -0.3f}, {-2.8f, 0, -2.1f}},  // length 0.5
        {{0.6f, 0.8f}, {2.1f, 0, 2.8f}},      // length 1: not doubled
        {{0.45f, 0}, {3.15f, 0, 0}},
        {{0.7f, 0}, {3.5f, 0, 0}},  // doubled past 1, back to full speed
    };
    for (const Case& c : cases) {
        Stick(c.stick.x, c.stick.y);
        Frame();
        ExpectNear(hero.Controller->ResultVector(), c.velocity, 1e-4f);
    }
}

TEST_F(PlayerControllerTest, WalksAtTheJoystickSpeedAndWallsStopIt) {
    SpawnOnOpenFloor();
    GameObject* wall = scene.CreateObject("Wall");
    // Spans x from 1.5 to 5.5 with its near face at z = 2.75. The first walk ends near x = 3.5, so
    // the second one, along +z, meets the wall about the middle.
    wall->transform().SetPosition({3.5f, 1, 3});
    wall->AddComponent<BoxCollider>()->SetSize({4, 2, 0.5f});

    Stick(1, 0);
    const Vec3 start = HeroPosition();
    Advance(1.0f);
    EXPECT_NEAR(HeroPosition().x - start.x, 3.5f, 0.15f);
    EXPECT_NEAR(HeroPosition().z, start.z, 0.05f);

    Stick(0, 1);
    Advance(2.0f);
    // The limit is 2.5: the wall's centre less half its thickness, less 0.25 for the hero's own
    // extent. Unhindered, two seconds at 3.5 would carry him 7 units.
    EXPECT_LT(HeroPosition().z, 3.0f - 0.25f - 0.25f);  // stands before the wall's near face
}

TEST_F(PlayerControllerTest, BodyTurnsToTheDirectionOfTravelAndKeepsFacingWhenReleased) {
    SpawnOnOpenFloor();
    struct Case {
        Vec2 stick;
        Vec3 forward;
    };
    // The last stick has a length of about 0.85, yet the expected facing is a unit vector: the
    // deflection sets the direction of the turn, not its amount.
    const Case cases[] = {
        {{1, 0}, {1, 0, 0}},
        {{-1, 0}, {-1, 0, 0}},
        {{0, -1}, {0, 0, -1}},
        {{0.6f, 0.6f}, {0.7071f, 0, 0.7071f}},
    };
    for (const Case& c : cases) {
        Stick(c.stick.x, c.stick.y);
        Frame();
        Frame();  // the turn happens in the physics step after the input was read
        ExpectNear(BodyForward(), c.forward, 1e-3f);
        EXPECT_TRUE(hero.Anim->GetBool("run"));
    }
    // The turn is applied to the body child and the root stays unrotated, so facing has to be read
    // from the body.
    EXPECT_EQ(hero.Object->transform().Rotation(), Quat::Identity());

    ReleaseStick();
    Frame();
    EXPECT_EQ(hero.Controller->ResultVector(), Vec3::Zero());
    Frame();
    EXPECT_FALSE(hero.Anim->GetBool("run"));
    ExpectNear(BodyForward(), {0.7071f, 0, 0.7071f}, 1e-3f);
    // Keeps the last direction of travel after the stick is released, unlike ResultVector, which
    // drops to zero. It is normalized because just the direction matters here.
    ExpectNear(hero.Controller->RotationVector().Normalized(), {0.7071f, 0, 0.7071f}, 1e-3f);
}

TEST_F(PlayerControllerTest, RotateBodySetsTheFacingBeforeTheFirstFrame) {
    AddFloor(-10, 10, -10, 10);
    hero = BuildHero(scene, {0, 0, 0});
    // No frame runs between building the hero and the checks, so the facing and the health must be
    // ready straight away. A turn of -90 degrees about up takes +z to -x.
    hero.Controller->RotateBody(Quat::AngleAxis(-90, Vec3::Up()));
    ExpectNear(BodyForward(), {-1, 0, 0}, 1e-4f);
    ExpectNear(hero.Controller->RotationVector(), {-1, 0, 0}, 1e-4f);
    EXPECT_FLOAT_EQ(hero.Health->GetHealth(), 10.0f);  // set up from the saved record already
}

TEST_F(PlayerControllerTest, JumpButtonShowsOnlyWithTheRocketBoots) {
    AddFloor(-10, 10, -10, 10);
    SpawnHero();
    EXPECT_FALSE(jumpButton->ActiveSelf());

    Inventory::GetInstance().AddItem(LevelObjectType::ChestRocketBoots, 1);
    // The boots enter the inventory after the first hero was spawned, so a second hero is built to
    // pick them up.
    Hero booted = BuildHero(scene, {2, 0, 0});
    Frame();
    EXPECT_TRUE(jumpButton->ActiveSelf());
    EXPECT_TRUE(booted.Controller->Enabled());
}

TEST_F(PlayerControllerTest, JumpLiftsTheBodyWhileTheHeroKeepsItsHeight) {
    SpawnOnOpenFloor();
    // Lets the hero settle, so that the height noted next is the resting one.
    Advance(0.2f);
    const float ground = HeroPosition().y;
    // Noted before the jump, which adds FreezePositionY; landing has to give back exactly this
    // set.
    const RigidbodyConstraints held = hero.Rb->Constraints;
    const float rest = hero.Body->transform().LocalPosition().y;
    EXPECT_GT(rest, 0.5f) << "the template stands the body on the floor";
    Transform* dust = hero.Object->transform().Find("JumpParticles");
    ASSERT_NE(dust, nullptr);
    EXPECT_FALSE(dust->gameObject().ActiveSelf());
    hero.Controller->Jump();
    EXPECT_TRUE(hero.Controller->Flying());
    EXPECT_EQ(hero.Rb->Constraints, held | RigidbodyConstraints::FreezePositionY);
    EXPECT_EQ(hero.Anim->CurrentStateName(), "Jump");
    EXPECT_TRUE(dust->gameObject().ActiveSelf()) << "the jump particles show while he is in the air";

    float peak = 0;
    // The 32 frames outlast one jump. If the second call at frame 15 restarted the clock, the hero
    // would still be flying after the loop.
    for (int frame = 1; frame <= 32; ++frame) {
        Frame();
        peak = std::max(peak, hero.Body->transform().LocalPosition().y - rest);
        if (frame == 15) hero.Controller->Jump();  // does not extend the jump
    }
    EXPECT_NEAR(peak, 0.51f, 0.035f);
    EXPECT_FALSE(hero.Controller->Flying());
    EXPECT_FALSE(dust->gameObject().ActiveSelf());
    // Compared exactly: the body is put back at its old height, so repeated jumps cannot make it
    // drift.
    EXPECT_EQ(hero.Body->transform().LocalPosition().y, rest);
    EXPECT_EQ(hero.Rb->Constraints, held) << "the rest of what the body holds is kept";
    EXPECT_NEAR(HeroPosition().y, ground, 1e-3f);
}

TEST_F(PlayerControllerTest, JumpReturnsARaisedBodyToItsOwnHeight) {
    AddFloor(-10, 10, -10, 10);
    hero = BuildHero(scene, {0, 0, 0});
    // An offset unlike the template's shows that landing restores the height found at take-off and
    // not a fixed one. With a rise of about 0.5 the body peaks near 1.3, above the 1.2 asked for
    // below.
    hero.Body->transform().SetLocalPosition({0.1f, 0.8f, 0});
    Frame();
    hero.Controller->Jump();
    Advance(0.3f);
    EXPECT_GT(hero.Body->transform().LocalPosition().y, 1.2f);
    Advance(0.34f);
    EXPECT_FALSE(hero.Controller->Flying());
    EXPECT_EQ(hero.Body->transform().LocalPosition(), (Vec3{0.1f, 0.8f, 0}));
}

TEST_F(PlayerControllerTest, JumpCarriesTheHeroOverAHole) {
    // The two floors leave a gap from x = 0.5 to x = 1.5.
    AddFloor(-3, 0.5f, -2, 2);
    AddFloor(1.5f, 6, -2, 2);
    SpawnHero({0, 0, 0});
    Advance(0.2f);
    Stick(1, 0);
    Frame();
    hero.Controller->Jump();
    Advance(0.6f);  // 2.1 units: from 0 to past the hole's far side
    EXPECT_GT(HeroPosition().x, 1.8f);
    EXPECT_GT(HeroPosition().y, -0.05f);
    EXPECT_FALSE(hero.FallRecovery->Fallen());
}

TEST_F(PlayerControllerTest, AbilityThatHoldsTheHeroStopsMovementTurningAndTheJumpClock) {
    AddFloor(-10, 10, -10, 10);
    hero = BuildHero(scene, {0, 0, 0});
    auto* bombs = hero.Object->AddComponent<AttackAbility>();
    // The checks below lie on both sides of these 0.4 s: two frames plus 0.3 s is still inside the
    // hold, and a further 0.2 s is past it.
    bombs->SetDuration(0.4f);
    bombs->SetCanMoveWhileAttacking(false);
    hero.Object->GetComponent<PlayerWeapons>()->SetBombWeapon(bombs);
    Advance(0.2f);
    Stick(1, 0);
    Frame();
    // The jump is under way before the attack starts, so the hold has a running clock to stop.
    hero.Controller->Jump();
    Frame();
    ASSERT_TRUE(hero.Anim->GetBool("run"));

    bombs->Attack(nullptr, hero.Controller->RotationVector());
    EXPECT_FALSE(hero.Controller->CanMove());
    const Vec3 held = HeroPosition();
    const float bodyHeight = hero.Body->transform().LocalPosition().y;
    Frame();
    Frame();
    EXPECT_EQ(hero.Controller->ResultVector(), Vec3::Zero());
    EXPECT_FALSE(hero.Anim->GetBool("run"));
    Advance(0.3f);
    EXPECT_NEAR(HeroPosition().x, held.x, 0.01f);
    EXPECT_EQ(hero.Body->transform().LocalPosition().y, bodyHeight);  // jump clock waits
    EXPECT_TRUE(hero.Controller->Flying());

    Advance(0.2f);
    EXPECT_TRUE(hero.Controller->CanMove());
    EXPECT_GT(HeroPosition().x, held.x + 0.1f);
    EXPECT_TRUE(hero.Anim->GetBool("run"));
}

TEST_F(PlayerControllerTest, DeathWithoutMedicalKitEndsTheRunAfterOneSecond) {
    // Health 3 of 12, so the damage of 3 below is exactly fatal.
    GameData::SavePlayer(PlayerData{3, 12, 0, 0, 0, 0});
    SpawnOnOpenFloor();
    // Turns false once the object is destroyed, which makes it fit to test after the hero is gone.
    Ref<GameObject> object(hero.Object);
    hero.Health->SetDamage(3);
    EXPECT_EQ(hero.Anim->CurrentStateName(), "Die");
    EXPECT_EQ(scene.FindWithTag("Player"), nullptr);
    EXPECT_FALSE(hero.Controller->Enabled());

    // The checks at 0.9 s and 1.1 s enclose the one-second wait between the death and the fade.
    Advance(0.9f);
    EXPECT_TRUE(object);
    EXPECT_FALSE(SceneFader::Instance().InProgress());
    Advance(0.2f);
    EXPECT_FALSE(object);
    EXPECT_EQ(SceneFader::Instance().RequestedScene(), "GameOverScene");
    EXPECT_FLOAT_EQ(SceneFader::Instance().FadeTime(), 1.0f);
    EXPECT_FALSE(SceneFader::Instance().ShowLoadingText());
    EXPECT_EQ(GameData::GetPlayer().Health, 12);  // the restart gives back full health
}

TEST_F(PlayerControllerTest, DeathWithMedicalKitUsesItAtOnceAndResurrectsAtFullHealth) {
    Inventory::GetInstance().AddItem(LevelObjectType::MedicalKit, 1);
    SpawnOnOpenFloor();
    EXPECT_TRUE(medicalKitIcon->ActiveSelf());
    // More than the full health of 10. The kit is spent within this call, but control and the
    // Player tag come back about a second later.
    hero.Health->SetDamage(15);
    EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::MedicalKit), 0);
    EXPECT_FALSE(medicalKitIcon->ActiveSelf());
    EXPECT_FALSE(hero.Controller->Enabled());
    EXPECT_EQ(hero.Object->Tag(), "None");

    Advance(1.02f);
    EXPECT_FLOAT_EQ(hero.Health->GetHealth(), 10.0f);
    EXPECT_EQ(hero.Anim->CurrentStateName(), "Idle");
    EXPECT_EQ(hero.Object->Tag(), "Player");
    EXPECT_TRUE(hero.Controller->Enabled());
    EXPECT_FALSE(SceneFader::Instance().InProgress());

    Stick(1, 0);
    Frame();
    EXPECT_GT(hero.Controller->ResultVector().x, 0.0f);
}

TEST_F(PlayerControllerTest, DamagedRecordBringsInALivingHero) {
    AddFloor(-10, 10, -10, 10);
    struct Case {
        PlayerData record;
        float health;
        int maxHealth;
    };
    // Health outside the range falls back to the maximum: 0 of 10 gives 10, and 15 of 8 gives 8. A
    // maximum of 0 becomes 10 and leaves the health of 5 as it is.
    const Case cases[] = {
        {{0, 10, 0, 0, 0, 0}, 10, 10},
        {{-4, 6, 0, 0, 0, 0}, 6, 6},
        {{15, 8, 0, 0, 0, 0}, 8, 8},
        {{5, 0, 0, 0, 0, 0}, 5, 10},
    };
    for (const Case& c : cases) {
        GameData::SavePlayer(c.record);
        Hero h = BuildHero(scene, {0, 0, 0});
        Frame();
        EXPECT_FLOAT_EQ(h.Health->GetHealth(), c.health) << c.record.Health << " of " << c.record.MaxHealth;
        EXPECT_EQ(h.Health->GetMaxHealth(), c.maxHealth);
        Destroy(h.Object);
        Frame();
    }
    // One error per case, and the damaged record's text kept aside once.
    EXPECT_EQ(log.Errors().size(), 5u);
}

}  // namespace
