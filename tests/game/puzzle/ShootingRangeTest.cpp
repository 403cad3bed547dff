// The shooting range in the game scene (fixture room 79, a tall range room): how the attempt's
// events count, when it is lost, what may fire, and the range's own pieces (targets, the end
// area, the overlay and the camera's view).

#include <string>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/combat/BulletController.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/PlayerController.h"
#include "game/display/BulletsCounter.h"
#include "game/display/OpenPanels.h"
#include "game/display/UIMessageSystem.h"
#include "game/platform/Localizer.h"
#include "game/presentation/CameraStates.h"
#include "game/puzzle/ShootingRangeController.h"
#include "game/puzzle/ShootingRangeSpawnerActivatableObjectController.h"
#include "game/puzzle/ShootingRangeTargetController.h"
#include "game/state/WorldData.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace hw::test {
namespace {

// The same room under two keys: Enter takes the grid point, while the saved world is asked by room
// number. The two constants must change together, or Won() would look up a room that is never
// played.
constexpr GridPoint RangeRoom{6, 1};
constexpr int RangeRoomNumber = 79;

class ShootingRangeTest : public PuzzleRoomFixture {
protected:
    void SetUp() override {
        PuzzleRoomFixture::SetUp();
        // The pistol is saved before Enter builds the room, so whatever reads the player's record
        // during entry already finds it.
        PlayerData armed = GameData::GetPlayer();
        armed.PistolType = 1;
        GameData::SavePlayer(armed);
        _runtime->Service<Input>();
        Enter(RangeRoom);
        range = Find<ShootingRangeController>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use range
        // without checking it again.
        ASSERT_NE(range, nullptr);
    }
    int Targets() { return static_cast<int>(scene().FindObjectsOfType<ShootingRangeTargetController>().size()); }
    bool Won() { return WorldData::GetWorld().IsRoomActivated(RangeRoomNumber); }
    // Searches the whole log collected so far, not just the current attempt. A test that plays
    // several attempts has to clear the log between them.
    bool ToldLost() { return Logged("Message: " + Localizer::Get(ShootingRangeController::LoseTerm)); }
    // One full press of Q: down for a frame, then up for a frame. The release makes the next call
    // a new press instead of a held key. Each call also advances the game by two frames.
    void Fire() {
        Input::Get().ScriptKeyDown("Q");
        Frames(1);
        Input::Get().ScriptKeyUp("Q");
        Frames(1);
    }

    // The range found in the entered room. The scene owns it.
    ShootingRangeController* range = nullptr;
};

TEST_F(ShootingRangeTest, AnAttemptFreezesTheHeroAtTheFiringLineUnderTheRangeView) {
    auto* hero = Find<PlayerController>();
    auto* camera = Camera::Main()->GetComponent<Animator>();
    // The rotation and the vertical part of the view direction are taken before the attempt
    // begins, because the range view replaces them. The first is the reference for the return, the
    // second for the lift.
    const Quat view = Camera::Main()->transform().Rotation();
    const float followDrop = Camera::Main()->transform().Forward().y;
    range->StartShooting();
    Frames(2);
    EXPECT_FALSE(hero->Enabled());
    EXPECT_EQ(hero->transform().Position(), ShootingRangeController::FiringLine);
    EXPECT_EQ(hero->RotationVector(), Vec3::Forward());
    EXPECT_TRUE(camera->IsInState(CameraStates::ShootingRangeStart));
    EXPECT_EQ(scene().Find("MainCanvas"), nullptr) << "the HUD gives way to the range's overlay";
    ASSERT_NE(range->ShootingRangeCanvas(), nullptr);
    EXPECT_EQ(Targets(), 1) << "spawner 1 sends the first target";
    EXPECT_TRUE(OpenPanels::AnyOpen()) << "the HUD's keys rest under the overlay";
    // The camera glides instead of jumping, so its direction is read only after the whole glide
    // and a tenth of a second of margin.
    Seconds(CameraStates::RangeGlide + 0.1f);
    // The camera follows from behind the hero: the lane of targets lies ahead, beyond the top of
    // the following view, so the range view lifts towards it.
    EXPECT_GT(Camera::Main()->transform().Forward().y, followDrop + 0.05f);

    // Ends the attempt with no event reported, so what follows shows the plain clean-up: hero,
    // HUD, panels and camera all come back.
    range->EndShooting();
    Seconds(CameraStates::RangeGlide + 0.1f);
    EXPECT_TRUE(hero->Enabled());
    EXPECT_NE(scene().Find("MainCanvas"), nullptr);
    EXPECT_EQ(range->ShootingRangeCanvas(), nullptr);
    EXPECT_FALSE(OpenPanels::AnyOpen());
    EXPECT_TRUE(camera->IsInState(CameraStates::Follow));
    EXPECT_LT(Quat::Angle(Camera::Main()->transform().Rotation(), view), 0.01f) << "the scene's own view again";
}

// Three accounted shots decide an attempt, and only three hits win it. HHM has two hits and one
// spent shot, so it is lost in the same way as MMM. A target that left decides the loss alone,
// even after a hit, as in HL.
TEST_F(ShootingRangeTest, ThreeHitsWinAndAnyOtherCourseLosesHalfASecondAfterItIsDecided) {
    struct Case {
        const char* events;  // H a hit, M a shot in the end area, L a target that left
        bool won;
    };
    // The win last: it saves the room for good.
    const std::vector<Case> cases{{"HHM", false}, {"MHH", false}, {"MMM", false}, {"HMM", false},
                                  {"L", false},   {"HL", false},  {"HHH", true}};
    for (const Case& c : cases) {
        // Without this the message of an earlier lost case would satisfy ToldLost() for the next
        // one.
        _log.Clear();
        range->StartShooting();
        Frames(1);
        for (const char* e = c.events; *e; ++e) {
            if (*e == 'H') range->HitTarget();
            if (*e == 'M') range->MissBullet();
            if (*e == 'L') range->TargetLeft();
        }
        // A win takes effect inside the third HitTarget call: no frame runs between the event and
        // these checks.
        if (c.won) {
            EXPECT_TRUE(Won()) << c.events;
            EXPECT_FALSE(range->ShootingActive()) << c.events;
            // The hits are reported to the range directly, so no target is destroyed. One from the
            // start and one after each of the first two hits make three; the winning hit sends no
            // fourth.
            EXPECT_EQ(Targets(), 3) << "each hit sent the next target";
            continue;
        }
        // The two waits bracket the half second: at 0.4 s the attempt still runs, at 0.6 s it is
        // over.
        Seconds(0.4f);
        EXPECT_TRUE(range->ShootingActive()) << c.events << ": not yet";
        Seconds(0.2f);
        EXPECT_FALSE(range->ShootingActive()) << c.events;
        EXPECT_TRUE(ToldLost()) << c.events;
        EXPECT_FALSE(Won()) << c.events;
    }
}

TEST_F(ShootingRangeTest, ALaterDecidingEventPutsTheLossOff) {
    // The target's leaving at 0 s would end the attempt at 0.5 s. The third spent shot at 0.3 s
    // moves that to 0.8 s, so the range is still active at 0.7 s and over at 0.9 s.
    range->StartShooting();
    range->TargetLeft();
    Seconds(0.3f);
    range->MissBullet();
    range->MissBullet();
    range->MissBullet();
    Seconds(0.4f);
    EXPECT_TRUE(range->ShootingActive()) << "the wait started again with the third spent shot";
    Seconds(0.2f);
    EXPECT_FALSE(range->ShootingActive());
    // Exactly one message: the wait that was replaced must not report a loss of its own.
    EXPECT_EQ(_log.Count("Message: " + Localizer::Get(ShootingRangeController::LoseTerm)), 1);
}

TEST_F(ShootingRangeTest, EventsWithoutAnAttemptChangeNothing) {
    range->HitTarget();
    range->MissBullet();
    range->TargetLeft();
    // Longer than the half-second delay of a loss, so a loss wrongly scheduled by TargetLeft would
    // have shown by now.
    Seconds(1);
    EXPECT_EQ(range->BulletsHitObjects(), 0);
    EXPECT_EQ(range->TargetHit(), 0);
    EXPECT_EQ(Targets(), 0);
    EXPECT_FALSE(ToldLost());
    EXPECT_FALSE(Won());
}

TEST_F(ShootingRangeTest, ThreeShotsAreFiredAtMostAndOnlyWhenThePistolIsReady) {
    // Counts the bullets in the scene at this moment, not the shots fired so far, so it has to be
    // read soon after firing.
    auto shots = [&] { return static_cast<int>(scene().FindObjectsOfType<BulletController>().size()); };
    // An attempt is opened and closed first, so the refusal is checked on a range that has already
    // run, with its three shots unspent.
    range->StartShooting();
    range->EndShooting();
    Seconds(0.6f);
    Fire();
    Seconds(0.1f);
    EXPECT_EQ(shots(), 0) << "Q fires only during an attempt";
    EXPECT_EQ(range->AmmoLeft(), 3);

    range->StartShooting();
    Frames(1);
    // The counter belongs to the overlay, which exists only during an attempt, so it is looked up
    // after the start and not used after an end.
    auto* counter = range->ShootingRangeCanvas()->GetComponentInChildren<BulletsCounter>();
    EXPECT_EQ(counter->Shown(), 3);
    Fire();
    Fire();  // the pistol is cooling down: this one costs nothing
    EXPECT_EQ(range->AmmoLeft(), 2);
    EXPECT_EQ(counter->Shown(), 2);
    // The 0.6 s waits outlast the pistol's cooldown. Without them the next shot would be swallowed
    // like the second one above, and the ammunition would not go down.
    Seconds(0.6f);
    Fire();
    Seconds(0.6f);
    EXPECT_EQ(range->AmmoLeft(), 1);
    range->ShootingRangeCanvas()->GetComponentInChildren<Button>()->Press();
    Seconds(0.6f);
    EXPECT_EQ(range->AmmoLeft(), 0) << "the fire button fires too";
    EXPECT_EQ(counter->Shown(), 0);
    // The button and the key are both tried with nothing left. The wait after the third shot rules
    // out the cooldown as the reason for the refusal.
    range->ShootingRangeCanvas()->GetComponentInChildren<Button>()->Press();
    Fire();
    EXPECT_EQ(range->AmmoLeft(), 0) << "no fourth shot";
}

TEST_F(ShootingRangeTest, ANewAttemptClearsWhatThePreviousOneLeft) {
    range->StartShooting();
    range->MissBullet();
    range->HitTarget();
    // The bullet is placed in the scene without being fired. It stands for a shot still in flight
    // when the attempt ends.
    Instantiate("PistolShot1Color0", {3, 0.5f, 0}, Quat::Identity());
    range->EndShooting();
    Frames(1);
    // Targets outlast EndShooting. This makes sure that something is left over, so the clearing
    // checked below is the work of the next StartShooting.
    ASSERT_GE(Targets(), 1);
    range->StartShooting();
    Frames(1);
    EXPECT_EQ(Targets(), 1) << "only the new first target";
    EXPECT_TRUE(scene().FindObjectsOfType<BulletController>().empty());
    EXPECT_EQ(range->AmmoLeft(), 3);
    EXPECT_EQ(range->BulletsHitObjects(), 0);
    EXPECT_EQ(range->TargetHit(), 0);
}

TEST_F(ShootingRangeTest, TargetsSlideLeftAndReportTheirHitOrTheirLeaving) {
    auto* spawner = Find<ShootingRangeSpawnerActivatableObjectController>();
    range->StartShooting();
    Frames(1);
    auto* target = Find<ShootingRangeTargetController>();
    ASSERT_NE(target, nullptr);
    const Vec3 start = spawner->transform().Position() + ShootingRangeSpawnerActivatableObjectController::SpawnOffset;
    // One frame has already passed, and the target moves one unit a second, so the tolerance has
    // to allow for that small slide.
    EXPECT_NEAR(Vec3::Distance(target->transform().Position(), start), 0, 0.03f) << "four cells to the spawner's side";
    Seconds(1);
    // The spawner is turned round: its targets' left is +x.
    EXPECT_NEAR(target->transform().Position().x - start.x, 1.0f, 0.03f);

    // The damage goes through the target itself, so this covers the whole path: the target reports
    // its hit to the range, disappears, and the range calls for the next one.
    target->GetComponent<DamageableObject>()->SetDamage(1);
    Frames(1);
    EXPECT_EQ(range->TargetHit(), 1);
    ASSERT_EQ(Targets(), 1) << "the hit one went, the second came";

    // The second target has lived ten seconds between these two checks: it is still there just
    // before and gone just after. The 0.6 s that follow cover the half-second delay of the loss.
    Seconds(9.9f);
    EXPECT_EQ(Targets(), 1);
    Seconds(0.2f);
    EXPECT_EQ(Targets(), 0) << "unhit, it leaves after its time";
    Seconds(0.6f);
    EXPECT_FALSE(range->ShootingActive()) << "and the attempt is lost";
}

TEST_F(ShootingRangeTest, AnythingEnteringTheEndAreaCountsAsASpentShot) {
    range->StartShooting();
    Frames(1);
    GameObject* end = scene().Find("ShootingRangeEndArea");
    ASSERT_NE(end, nullptr);
    GameObject* crate = scene().CreateObject("Crate");
    // The crate starts two units short of the area and is given two frames there. The zero count
    // shows that only its later move inside is counted. It carries a collider but no bullet
    // component.
    crate->transform().SetPosition(end->transform().Position() + Vec3{0, 0.5f, -2});
    crate->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    Frames(2);
    EXPECT_EQ(range->BulletsHitObjects(), 0);
    crate->transform().SetPosition(end->transform().Position() + Vec3{0, 0.5f, 0});
    Frames(2);
    EXPECT_EQ(range->BulletsHitObjects(), 1);
}

// Uses the fixture that builds single objects instead of entering a room, so there is no range for
// the targets to report to.
class PracticeRangeTest : public PuzzleFixture {};

TEST_F(PracticeRangeTest, ThePracticeSpawnerSendsATargetEveryThreeSecondsAfterTheFirstSecond) {
    GameObject* spawner = Build(LevelObjectType::ShootingRangeTargetSpawnerShort, {1, 0, 0});
    auto targets = [&] { return scene.FindObjectsOfType<ShootingRangeTargetController>(); };
    // Targets come at 1, 4, 7 and 10 s. The checks fall at 0.9 s (none), 1.1 s (one), 3.9 s (still
    // one), 4.1 s (two) and 10.1 s (four). At 11.1 s the first has passed its ten seconds, which
    // leaves three.
    Advance(0.9f);
    EXPECT_TRUE(targets().empty());
    Advance(0.2f);
    ASSERT_EQ(targets().size(), 1u);
    EXPECT_NEAR(Vec3::Distance(targets().front()->transform().Position(),
                               spawner->transform().Position() + ShootingRangeSpawnerNonStop::NonStopOffset),
                0, 0.21f) << "three cells ahead of the spawner, moved at most a fifth of a second since";
    Advance(2.8f);
    EXPECT_EQ(targets().size(), 1u);
    Advance(0.2f);
    EXPECT_EQ(targets().size(), 2u);
    Advance(6);
    EXPECT_EQ(targets().size(), 4u) << "each leaves after ten seconds, none has yet";
    Advance(1);
    EXPECT_EQ(targets().size(), 3u) << "without a range they just go";
}

}  // namespace
}  // namespace hw::test
