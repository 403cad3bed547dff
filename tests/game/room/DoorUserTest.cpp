#include "game/room/DoorUser.h"

#include "game/platform/SceneFader.h"
#include "game/room/DoorController.h"
#include "tests/game/room/RoomFixture.h"

namespace hw {
namespace {

using DoorUserTest = RoomFixture;

TEST_F(DoorUserTest, OpenDoorTakesTheHeroThroughWithHisHealthAndAShortFade) {
    Enter({3, 0});  // 88: the right door is open
    ASSERT_TRUE(Hero());
    Hero()->transform().SetPosition({6, 0, 0});
    Frames(2);
    EXPECT_EQ(GameData::GetCurrentRoomCoordinates(), GridPoint(4, 0));
    PrefStore& store = PrefStore::Instance();
    EXPECT_EQ(store.GetInt("room-x", -1), 4);
    EXPECT_EQ(store.GetInt("room-transition-x", -1), 1);
    EXPECT_EQ(store.GetInt("room-transition-y", -1), 0);
    EXPECT_NE(store.GetString("player-data").find("\"Health\":10"), std::string::npos);
    SceneFader& fader = SceneFader::Instance();
    EXPECT_TRUE(fader.InProgress());
    EXPECT_FLOAT_EQ(fader.FadeTime(), 0.2f);
    EXPECT_FALSE(fader.ShowLoadingText());

    Frames(12);  // 0.2 s of fade, then the new room loads behind the loading screen
    EXPECT_TRUE(Logged("Start building level #89"));
    Frames(55);  // the room holds still until the loading screen has shown for 1 s
    ASSERT_TRUE(Hero());
    EXPECT_NEAR(Hero()->transform().Position().x, -5, 0.05f);
}

TEST_F(DoorUserTest, LockedDoorLetsNobodyThrough) {
    Enter({3, 0});  // 88: the left door is enemy-locked
    Hero()->transform().SetPosition({-5.8f, 0, 0});
    Frames(5);
    EXPECT_EQ(GameData::GetCurrentRoomCoordinates(), GridPoint(3, 0));
    EXPECT_FALSE(SceneFader::Instance().InProgress());
    EXPECT_FALSE(PrefStore::Instance().HasKey("player-data"));
}

TEST_F(DoorUserTest, EnemyLockedDoorLeadsThroughOnceTheRoomIsCleared) {
    Enter({3, 0});  // 88: the left door is enemy-locked
    Hero()->transform().SetPosition({-5.8f, 0, 0});
    Frames(5);
    ASSERT_EQ(GameData::GetCurrentRoomCoordinates(), GridPoint(3, 0));
    Hero()->transform().SetPosition({-3, 0, 0});
    Frames(5);

    Room().EnemyDead();  // the room's last enemy
    ASSERT_EQ(Room().Doors[2]->DoorStatus, DoorStatus::Opened);
    Frames(40);  // the doorway clears while the door opens
    Hero()->transform().SetPosition({-5.8f, 0, 0});
    Frames(2);
    EXPECT_EQ(GameData::GetCurrentRoomCoordinates(), GridPoint(2, 0));
    EXPECT_TRUE(SceneFader::Instance().InProgress());
}

TEST_F(DoorUserTest, SecondDoorDuringTheFadeIsIgnored) {
    Enter({3, 0});
    DoorController* right = Room().Doors[1].Get();
    DoorUser* user = Hero()->GetComponent<DoorUser>();
    user->UseDoor(*right);
    user->UseDoor(*right);
    EXPECT_EQ(GameData::GetCurrentRoomCoordinates(), GridPoint(4, 0));
}

TEST_F(DoorUserTest, FaderIgnoresALoadWhileAnotherIsInProgress) {
    Enter({3, 0});
    SceneFader& fader = SceneFader::Instance();
    EXPECT_TRUE(fader.LoadScene("GameScene"));
    EXPECT_FALSE(fader.LoadScene("GameScene"));
    EXPECT_EQ(fader.RequestedScene(), "GameScene");
}

}  // namespace
}  // namespace hw
