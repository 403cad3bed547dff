// The first room's door opener in the game scene (fixture room 88: its up door waits for the
// room, its right door is open): the camera sequence, who has control meanwhile, the door and
// the story's first step.

#include "engine/render/Camera.h"
#include "game/combat/PlayerController.h"
#include "game/presentation/CameraFollowTo.h"
#include "game/puzzle/TutorialDoorOpenerActivatableObjectController.h"
#include "game/room/DoorController.h"
#include "game/state/WorldData.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace hw::test {
namespace {

// Grid point of room 88. The tests ask the saved world for the number and enter by this point, so
// both must name the same room.
constexpr GridPoint TutorialRoom{3, 0};

class TutorialDoorTest : public PuzzleRoomFixture {
protected:
    // Not part of SetUp, because some tests have to save story progress or an activated room
    // before the room is built. Each test calls it once its saved data is ready.
    void EnterTutorial() {
        Enter(TutorialRoom);
        opener = Find<TutorialDoorOpenerActivatableObjectController>();
        hero = Find<PlayerController>();
        camera = &Camera::Main()->gameObject();
        ASSERT_NE(opener, nullptr);
        ASSERT_NE(hero, nullptr);
    }
    // The up door comes first in the room's list. Its status is read again through here after each
    // wait.
    DoorController* UpDoor() { return Room().Doors.front().Get(); }
    Vec3 CameraAt() const { return camera->transform().Position(); }

    TutorialDoorOpenerActivatableObjectController* opener = nullptr;
    PlayerController* hero = nullptr;
    GameObject* camera = nullptr;
};

TEST_F(TutorialDoorTest, TheCameraShowsTheDoorOpeningWhileTheHeroWaits) {
    EnterTutorial();
    auto* follow = camera->GetComponent<CameraFollowTo>();
    const Vec3 start = CameraAt();
    // The camera keeps its distance from the hero, so the place it glides to is the view point
    // plus this same offset.
    const Vec3 offset = start - hero->transform().Position();
    const Vec3 view = TutorialDoorOpenerActivatableObjectController::ViewPoint + offset;
    ASSERT_EQ(UpDoor()->DoorStatus, DoorStatus::RoomLocked);

    opener->Activate(1);
    EXPECT_FALSE(hero->Enabled()) << "the hero takes no input";
    EXPECT_FALSE(follow->Enabled());
    EXPECT_EQ(GameData::GetData(DataKey::StorylineProgress), 1);
    Seconds(0.2f);
    EXPECT_NEAR(Vec3::Distance(CameraAt(), start), 0.4f, 0.05f) << "two units a second";
    opener->Activate(1);  // a second shot during the sequence changes nothing

    // The glide ends within 0.1 of its goal at two units a second. A distance of 6, for example,
    // takes (6 - 0.1) / 2 = 2.95 s.
    const float glide = (Vec3::Distance(start, view) - 0.1f) / 2.0f;
    // Takes off the 0.2 s already spent and adds 0.1 s of margin: the camera has arrived, but the
    // door's short wait is not over.
    Seconds(glide - 0.2f + 0.1f);
    EXPECT_LT(Vec3::Distance(CameraAt(), view), 0.1f);
    EXPECT_EQ(UpDoor()->DoorStatus, DoorStatus::RoomLocked) << "the door waits a moment";
    Seconds(0.2f);
    EXPECT_EQ(UpDoor()->DoorStatus, DoorStatus::Opened);
    EXPECT_TRUE(WorldData::GetWorld().IsRoomActivated(88));
    EXPECT_FALSE(hero->Enabled());

    // Covers the pause at the open door, the equally long glide back and a margin.
    Seconds(0.25f + glide + 0.1f);
    EXPECT_TRUE(hero->Enabled()) << "control and following come back together";
    EXPECT_TRUE(follow->Enabled());
    EXPECT_FALSE(opener->Playing());
    // The way back also ends just short of its goal, hence a tolerance slightly above 0.1.
    EXPECT_LT(Vec3::Distance(CameraAt(), start), 0.11f);
}

TEST_F(TutorialDoorTest, AStoryAlreadyUnderWayIsLeftAsItIs) {
    // Any value above the first step would do: the sequence still plays, but must not set the
    // progress back to 1.
    GameData::SetData(DataKey::StorylineProgress, 3);
    EnterTutorial();
    opener->Activate(1);
    EXPECT_TRUE(opener->Playing());
    EXPECT_EQ(GameData::GetData(DataKey::StorylineProgress), 3);
}

TEST_F(TutorialDoorTest, OnceTheDoorIsOpenThereIsNoSequence) {
    WorldData& world = WorldData::GetWorld();
    // Activated and saved before entry, so the door is already open when the opener is shot.
    world.ActivateRoom(88);
    world.Save();
    EnterTutorial();
    ASSERT_EQ(UpDoor()->DoorStatus, DoorStatus::Opened) << "the cleared room opened its door on entry";
    opener->Activate(1);
    EXPECT_FALSE(opener->IsActivated());
    EXPECT_TRUE(hero->Enabled());
    EXPECT_EQ(GameData::GetData(DataKey::StorylineProgress), 0);
}

}  // namespace
}  // namespace hw::test
