#include "game/room/RoomController.h"

#include <algorithm>

#include "game/combat/DamageableObject.h"
#include "game/level/LevelLoader.h"
#include "game/puzzle/ActivatableFloorController.h"
#include "game/room/DoorController.h"
#include "game/room/RoomParts.h"
#include "game/scenes/MusicPlayer.h"
#include "game/state/WorldData.h"
#include "tests/game/room/RoomFixture.h"

namespace hw {
namespace {

// An enemy as the room counts it.
class TestEnemy : public Component, public RoomEnemy {};

class RoomControllerTest : public RoomFixture {
protected:
    GameObject* AddEnemy() {
        GameObject* enemy = scene().CreateObject("Enemy");
        enemy->AddComponent<TestEnemy>();
        enemy->AddComponent<DamageableObject>();
        return enemy;
    }
    // Enemies stand in the room before its set-up counts them: the set-up runs again.
    void Setup(int enemies) {
        for (int i = 0; i < enemies; ++i) AddEnemy();
        LevelData level = *LevelLoader::Load(GameData::GetCurrentRoomNumber());
        Room().SetupRoom(level);
    }
    int SavedRooms(int room) {
        WorldData world = GameData::LoadOrCreateWorld();
        return static_cast<int>(std::count(world.activatedRooms.begin(), world.activatedRooms.end(), room));
    }
};

TEST_F(RoomControllerTest, LastEnemyOpensEnemyLockedDoorsAndSavesTheRoom) {
    Enter({3, 0});  // 88: Up room-locked, Left enemy-locked
    Setup(2);
    EXPECT_EQ(Room().EnemiesCount(), 2);
    Room().EnemyDead();
    EXPECT_TRUE(Logged("Enemies left: 1"));
    EXPECT_EQ(Room().Doors[2]->DoorStatus, DoorStatus::EnemiesLocked);
    Room().EnemyDead();
    EXPECT_TRUE(Logged("activate room"));
    EXPECT_EQ(Room().Doors[2]->DoorStatus, DoorStatus::Opened);
    EXPECT_EQ(Room().Doors[0]->DoorStatus, DoorStatus::RoomLocked);  // waits for the room's mechanism
    EXPECT_EQ(SavedRooms(88), 1);
}

TEST_F(RoomControllerTest, LastEnemyWithNothingToOpenDoesNotSave) {
    Enter({4, 0});  // 89: one plain open door
    Setup(1);
    Room().EnemyDead();
    EXPECT_TRUE(Logged("activate room"));
    EXPECT_EQ(SavedRooms(89), 0);
    EXPECT_FALSE(PrefStore::Instance().HasKey("world-data"));
}

TEST_F(RoomControllerTest, HiddenObjectsOpenWithTheLastEnemy) {
    Enter({6, 0});  // 91: chest under a hatch, plain doors
    Setup(1);
    ASSERT_TRUE(Room().ObjectsLocked);
    Room().EnemyDead();
    EXPECT_EQ(scene().FindObjectOfType<ActivatableFloorController>()->IsActivated(), true);
    EXPECT_EQ(SavedRooms(91), 1);
}

TEST_F(RoomControllerTest, ClearedRoomOpensItsDoorsAndKeepsItsGuardsWhenNothingElseShows) {
    WorldData& world = WorldData::GetWorld();
    world.ActivateRoom(88);
    world.Save();
    Enter({3, 0});
    EXPECT_EQ(Room().Doors[0]->DoorStatus, DoorStatus::Opened);
    EXPECT_EQ(Room().Doors[2]->DoorStatus, DoorStatus::Opened);
    GameObject* guard = AddEnemy();
    Setup(0);
    Frames(1);
    EXPECT_EQ(scene().Find("Enemy"), guard);
    EXPECT_EQ(Room().EnemiesCount(), 1);
    Room().EnemyDead();
    EXPECT_EQ(SavedRooms(88), 1);  // nothing new opened, nothing saved again
}

TEST_F(RoomControllerTest, ClearedRoomWithATakenCollectableLosesItsEnemies) {
    WorldData& world = WorldData::GetWorld();
    world.ActivateRoom(91);
    world.ActivateCollectable(91);
    world.Save();
    Enter({6, 0});
    AddEnemy();
    Setup(0);
    EXPECT_EQ(Room().EnemiesCount(), 0);
    EXPECT_FALSE(Room().ObjectsLocked);
    Frames(1);
    EXPECT_EQ(scene().Find("Enemy"), nullptr);
}

TEST_F(RoomControllerTest, BossRoomPlaysBossMusicUntilCleared) {
    Enter({3, 0});
    LevelData level;
    level.theme = LevelTheme::Hall;
    PrefStore::Instance().SetInt("room-x", 4);  // room 17
    PrefStore::Instance().SetInt("room-y", 6);
    GameData::DropCaches();
    ASSERT_TRUE(RoomController::IsCurrentRoomIsBossRoom());
    Room().SetupRoom(level);
    EXPECT_EQ(MusicPlayer::Instance().CurrentTheme(), MusicPlayer::Theme::Boss);
    WorldData::GetWorld().ActivateRoom(17);
    Room().SetupRoom(level);
    EXPECT_EQ(MusicPlayer::Instance().CurrentTheme(), MusicPlayer::Theme::Hall);
}

TEST_F(RoomControllerTest, ThemeChoosesTheMusic) {
    Enter({3, 0});
    struct Case {
        LevelTheme theme;
        MusicPlayer::Theme music;
    };
    const Case cases[] = {{LevelTheme::Hall, MusicPlayer::Theme::Hall},
                          {LevelTheme::None, MusicPlayer::Theme::Base},
                          {LevelTheme::Garden, MusicPlayer::Theme::Garden},
                          {LevelTheme::ShootingRange, MusicPlayer::Theme::Storehouse},
                          {LevelTheme::FinalBossDungeon, MusicPlayer::Theme::FinalBossDungeon},
                          {LevelTheme::Storehouse, MusicPlayer::Theme::Storehouse}};
    for (const Case& c : cases) {
        LevelData level;
        level.theme = c.theme;
        Room().SetupRoom(level);
        EXPECT_EQ(MusicPlayer::Instance().CurrentTheme(), c.music) << int(c.theme);
    }
}

}  // namespace
}  // namespace hw
