// The aquarium: how a fish turns and meets the pool's walls, what each feed opens and when, and
// the feed stand's menu. The feeding runs in the game scene's support room (fixture room 10:
// the aquarium, its hidden floors 1 and 2, the stand, and the hidden door up).

#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "game/display/Hud.h"
#include "game/platform/Localizer.h"
#include "game/presentation/SoundController.h"
#include "game/puzzle/FishFeedMenuController.h"
#include "game/puzzle/FishMovingController.h"
#include "game/puzzle/HiddenActivatableFloorController.h"
#include "game/room/DoorController.h"
#include "game/room/UsableObjectController.h"
#include "game/state/KnownRooms.h"
#include "game/state/WorldData.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace hw::test {
namespace {

// Degrees in one radian, about 57.3: multiply radians by it to get degrees, divide degrees by it
// to get radians.
constexpr float Degrees = 180.0f / std::numbers::pi_v<float>;

// Fish on their own in the bare scene, so the tests can choose their root's turn and place walls
// in their way.
class FishTest : public PuzzleFixture {
protected:
    // A fish like the aquarium's: a kinematic body on the layer rays skip, the turning "Body".
    FishMovingController* Fish(const Vec3& at, float rootYaw = 0) {
        BuildScope build(scene);
        GameObject* fish = scene.CreateObject("Fish");
        fish->transform().SetPosition(at);
        fish->transform().SetRotation(Quat::Euler(0, rootYaw, 0));
        fish->SetLayer(PhysicsWorld::IgnoreRaycastLayer);
        fish->AddComponent<Rigidbody>()->SetKinematic(true);
        // The child is made before the controller is added, so it is already there when the
        // controller first looks for it.
        scene.CreateObject("Body", &fish->transform());
        return fish->AddComponent<FishMovingController>();
    }
};

TEST_F(FishTest, ATurnHeadsForTheGoalByAtMostItsLimit) {
    struct Case {
        Vec3 from;
        Vec3 to;
        float limitDegrees;
        float turnedDegrees;  // signed, about up
    };
    // A limit of 35 radians is about 2005 degrees, more than any turn needs, so those cases end on
    // the goal. With 30 degrees the 90 degree turn stops a third of the way, and a zero limit
    // leaves the heading as it was.
    const std::vector<Case> cases{{Vec3::Forward(), Vec3::Right(), 35 * Degrees, 90},
                                  {Vec3::Forward(), Vec3::Right(), 30, 30},
                                  {Vec3::Forward(), Vec3::Left(), 30, -30},
                                  {Vec3::Right(), Vec3::Right(), 30, 0},
                                  {Vec3::Left(), Vec3::Right(), 35 * Degrees, 180},
                                  {Vec3::Forward(), Vec3::Right(), 0, 0}};
    for (const Case& c : cases) {
        const Vec3 turned = FishMovingController::RotateTowards(c.from, c.to, c.limitDegrees / Degrees);
        EXPECT_NEAR(turned.Length(), 1.0f, 1e-5f);
        // Sizes are compared without their sign, because for the half turn from left to right +180
        // and -180 are the same heading.
        EXPECT_NEAR(std::fabs(Vec3::SignedAngle(c.from, turned, Vec3::Up())), std::fabs(c.turnedDegrees), 0.01f)
            << c.from.x << "," << c.from.z << " to " << c.to.x << "," << c.to.z;
    }
}

TEST_F(FishTest, FishMostlySwimAlongTheirRootsSideAxisAndTheirBodyFacesTheWay) {
    // With the root turned by 30 degrees its side axis is no world axis, so a fish that followed
    // world x would fail here.
    FishMovingController* fish = Fish(Vec3::Zero(), 30);
    Frame();
    const Vec3 right = fish->transform().Right();
    int alongTheAxis = 0;
    int rightwards = 0;
    for (int i = 0; i < 100; ++i) {
        // 37 and 360 share no factor, so the hundred goals are a hundred different headings around
        // the circle.
        fish->ChangeDirection(Quat::Euler(0, static_cast<float>(i) * 37.0f, 0) * Vec3::Forward());
        const Vec3 d = fish->CurrentDirection();
        EXPECT_NEAR(d.y, 0.0f, 1e-6f);
        EXPECT_NEAR(d.Length(), 1.0f, 1e-5f);
        // Either end of the axis counts here, while the next line counts only the right one. A dot
        // product within 1e-4 of 1 means less than about 0.8 degrees off the axis.
        if (std::fabs(std::fabs(Vec3::Dot(d, right)) - 1.0f) < 1e-4f) ++alongTheAxis;
        if (Vec3::Dot(d, right) > 1.0f - 1e-4f) ++rightwards;
        // No frame runs between the change and this check, so the body has to turn within
        // ChangeDirection itself.
        EXPECT_LT(Vec3::Angle(fish->transform().Find("Body")->Forward(), d), 0.1f);
    }
    // Reaching the axis never takes more than half a turn, about 3.1 radians, so only a limit
    // drawn below that can stop a fish short. The bounds are wide because the draws are random,
    // though the fixture seeds Random for each test.
    EXPECT_GT(alongTheAxis, 80) << "a limit of up to 35 radians mostly reaches the axis";
    EXPECT_LT(alongTheAxis, 100) << "and sometimes stops short of it";
    EXPECT_GT(rightwards, 30) << "the right side or the left, at even odds";
    EXPECT_LT(rightwards, 70);
    EXPECT_LT(Quat::Angle(fish->transform().Rotation(), Quat::Euler(0, 30, 0)), 0.01f) << "the root never turns";
}

TEST_F(FishTest, AFishThatMeetsAWallTurnsAndStaysInThatStep) {
    FishMovingController* fish = Fish(Vec3::Zero());
    Frame();
    fish->ChangeDirection(Vec3::Right());
    // The new direction may be the right side, the left or something short of either, so
    // everything below is measured along the way the fish really took.
    const Vec3 way = fish->CurrentDirection();
    Frame();
    const Vec3 free = fish->transform().Position();
    Frame();
    EXPECT_NEAR(Vec3::Distance(fish->transform().Position(), free), 1.5f * PuzzleFrame, 1e-4f) << "1.5 units a second";

    // For a fish swimming along x the wall's near face is 0.4 ahead: its centre is 0.7 away and it
    // is 0.6 thick. A frame covers only 0.03, so the fish has to notice the wall well before it
    // touches it.
    const float face = Vec3::Dot(fish->transform().Position(), way) + 0.4f;
    Wall(fish->transform().Position() + way * 0.7f, {0.6f, 1, 0.6f});
    const Vec3 before = fish->transform().Position();
    Frame();
    EXPECT_EQ(fish->transform().Position(), before) << "no move in the step that met the wall";
    // It keeps choosing until it heads away; it never swims into the wall.
    for (int step = 0; step < 100; ++step) {
        // The hundred frames are 2 s, time for up to 3 units of swimming, far more than the 0.4 to
        // the wall.
        Frame();
        EXPECT_LT(Vec3::Dot(fish->transform().Position(), way), face);
    }
    EXPECT_LT(Vec3::Dot(fish->transform().Position() - before, way), 0.0f) << "and it swam away";
}

// The real template at the origin, so the limits are plain world coordinates. In 20 s a fish could
// cover 30 units, many times the pool's width, so it has to have turned at the walls to still be
// inside.
TEST_F(FishTest, TheAquariumsFishStayInTheirPool) {
    GameObject* aquarium = Build(LevelObjectType::Aquarium, Vec3::Zero());
    Advance(20);
    std::vector<FishMovingController*> fish = aquarium->GetComponentsInChildren<FishMovingController>();
    ASSERT_EQ(fish.size(), 3u);
    for (FishMovingController* one : fish) {
        const Vec3 at = one->transform().Position();
        EXPECT_LT(std::fabs(at.x), 1.8f) << one->gameObject().Name();
        EXPECT_LT(at.z, -0.7f);
        EXPECT_GT(at.z, -2.8f);
    }
}

class FeedingTest : public PuzzleRoomFixture {
protected:
    // The base SetUp has to come first: it empties the inventory and points the levels at the
    // puzzle rooms, which Enter then needs. A failed assert in here keeps the test's body from
    // running.
    void SetUp() override {
        PuzzleRoomFixture::SetUp();
        Enter(KnownRooms::SupportRoomCoordinates);
        for (auto* usable : scene().FindObjectsOfType<UsableObjectController>())
            if (usable->Type == LevelObjectType::Aquarium) aquarium = usable;
        ASSERT_NE(aquarium, nullptr);
    }
    // False also when no floor of that number is found, so a check that expects false does not
    // prove the floor is there.
    bool Open(int number) {
        GameObject* floor = scene().Find("ActivatableFloorHidden" + std::to_string(number));
        return floor && floor->GetComponent<Animator>()->GetBool("activated");
    }
    // Counts the message over the whole test, so a second feeding is expected to give 2, not 1.
    int Thanks() const { return _log.Count("Message: " + Localizer::Get("ThankYou")); }
    static void Hold(LevelObjectType feed, int count) { Inventory::GetInstance().AddItem(feed, count); }
    // The door is known by the room it leads to, not by its place in the list. Null if no door
    // leads there.
    DoorController* HiddenDoor() {
        for (const Ref<DoorController>& door : Room().Doors)
            if (door && door->DestinationRoomCoordinate == KnownRooms::AboveSupportRoomCoordinates) return door.Get();
        return nullptr;
    }

    UsableObjectController* aquarium = nullptr;
};

TEST_F(FeedingTest, RegularFeedGoesFirstAndOpensFloorOneASecondLaterThenTastyOpensFloorTwo) {
    Hold(LevelObjectType::FishFeedRegular, 1);
    Hold(LevelObjectType::FishFeedTasty, 1);
    aquarium->Use();
    EXPECT_EQ(GameData::GetData(DataKey::SupportRoomFloorActivated1), 1) << "the flag is saved at once";
    EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::FishFeedRegular), 0);
    EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::FishFeedTasty), 1);
    EXPECT_NE(scene().Find("FishFeed"), nullptr) << "the feed flies";
    // 0.9 s and then 0.2 s put one check on each side of the one-second delay.
    Seconds(0.9f);
    EXPECT_FALSE(Open(1));
    Seconds(0.2f);
    EXPECT_TRUE(Open(1));
    EXPECT_FALSE(Open(2));
    EXPECT_EQ(Thanks(), 1);

    // The regular feed is used up, so this second use falls to the tasty one.
    aquarium->Use();
    EXPECT_EQ(GameData::GetData(DataKey::SupportRoomFloorActivated2), 1);
    Seconds(1.1f);
    EXPECT_TRUE(Open(2));
    EXPECT_EQ(Thanks(), 2);
}

TEST_F(FeedingTest, WithoutFeedTheAquariumRefuses) {
    // The counter may already stand above zero, so only the rise by one is checked.
    const int errors = SoundController::Instance().PlayedCount(SoundEffect::Error);
    aquarium->Use();
    // Longer than a feed's delay, so a floor opened by mistake would show by now.
    Seconds(1.1f);
    EXPECT_TRUE(Logged("Message: " + Localizer::Get("NoFishFeed")));
    EXPECT_EQ(SoundController::Instance().PlayedCount(SoundEffect::Error), errors + 1);
    EXPECT_EQ(GameData::GetData(DataKey::SupportRoomFloorActivated1), 0);
    EXPECT_FALSE(Open(1));
    EXPECT_EQ(Thanks(), 0);
}

TEST_F(FeedingTest, PremiumFeedRecordsTheHiddenDoorBeforeItOpensIt) {
    DoorController* door = HiddenDoor();
    ASSERT_NE(door, nullptr);
    ASSERT_EQ(door->DoorStatus, DoorStatus::Hidden) << "the world record keeps it hidden";
    Hold(LevelObjectType::FishFeedPremium, 1);
    aquarium->Use();
    auto saved = [] {
        for (const DoorData& special : GameData::LoadOrCreateWorld().specialDoors)
            if (special.roomsCoordinates[0] == KnownRooms::SupportRoomCoordinates) return special.status;
        // Neither Hidden nor Opened, so a world without a record for this door fails the check
        // below instead of passing for a real status.
        return DoorStatus::LockedGold;
    };
    EXPECT_EQ(saved(), DoorStatus::Opened) << "recorded before the delay";
    EXPECT_EQ(door->DoorStatus, DoorStatus::Hidden);
    const int doorSounds = SoundController::Instance().PlayedCount(SoundEffect::OpenDoor);
    Seconds(1.1f);
    EXPECT_EQ(door->DoorStatus, DoorStatus::Opened);
    EXPECT_EQ(SoundController::Instance().PlayedCount(SoundEffect::OpenDoor), doorSounds + 1);
    EXPECT_EQ(Thanks(), 1);
}

// The first feeding has already opened floor one. The second pack of the same kind is still taken
// and thanked for, but does not go on to floor two.
TEST_F(FeedingTest, FeedingAgainStillSpendsTheFeedAndThanks) {
    Hold(LevelObjectType::FishFeedRegular, 2);
    aquarium->Use();
    Seconds(1.1f);
    aquarium->Use();
    Seconds(1.1f);
    EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::FishFeedRegular), 0);
    EXPECT_EQ(Thanks(), 2);
    EXPECT_FALSE(Open(2));
}

TEST_F(FeedingTest, EachPackOfTheStandsMenuIsOneFeedOfItsKind) {
    scene().FindObjectOfType<Hud>()->OpenFishFeedShop();
    Frames(1);
    auto* menu = Find<FishFeedMenuController>();
    ASSERT_NE(menu, nullptr) << "the stand's menu is open";
    GameObject* thanks = scene().Find("ThankYouObject");
    EXPECT_EQ(thanks, nullptr) << "no thanks before a pack is taken";
    const int successes = SoundController::Instance().PlayedCount(SoundEffect::Success);
    // The button's number is the pack's: 2 is the tasty feed, as 1 is the regular and 3 the
    // premium one below.
    ASSERT_TRUE(scene().Find("FishFeedButton2")->GetComponent<Button>()->Press());
    EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::FishFeedTasty), 1);
    EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::FishFeedRegular), 0);
    EXPECT_EQ(SoundController::Instance().PlayedCount(SoundEffect::Success), successes + 1);
    thanks = scene().Find("ThankYouObject");
    ASSERT_NE(thanks, nullptr);
    EXPECT_TRUE(thanks->GetComponent<Animator>()->IsInState(FishFeedMenuController::ScaleInState));

    // 1 and 3 are the packs not yet taken; 0 and 4 lie just outside the range on either side. With
    // the tasty feed from the button that makes three entries in the collection.
    for (int n : {1, 3, 0, 4}) menu->ButtonClicked(n);
    EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::FishFeedRegular), 1);
    EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::FishFeedPremium), 1);
    EXPECT_EQ(Inventory::GetInstance().Collection.size(), 3u) << "other numbers give nothing";
}

}  // namespace
}  // namespace hw::test
