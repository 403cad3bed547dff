#include "game/room/RoomController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/combat/DamageableObject.h"
#include "game/combat/EnemyController.h"
#include "game/combat/FinalBossComputerController.h"
#include "game/display/UIMessageSystem.h"
#include "game/level/LevelLoader.h"
#include "game/platform/Localizer.h"
#include "game/presentation/MusicPlayer.h"
#include "game/presentation/SoundController.h"
#include "game/puzzle/ActivatableFloorController.h"
#include "game/puzzle/HiddenActivatableFloorController.h"
#include "game/puzzle/RoomPuzzles.h"
#include "game/room/DoorController.h"
#include "game/room/RoomParts.h"
#include "game/state/WorldData.h"
#include "tests/game/room/RoomFixture.h"

namespace hw {
namespace {

// The restored parts of other subsystems, recording what the room asks of them.
class TestChest : public Component, public RoomChest {
public:
    // Set between creating the chest and running SetupRoom, as the support room tells its two
    // chests apart by type.
    LevelObjectType Type = LevelObjectType::None;
    bool Opened = false;
    LevelObjectType ChestType() const override { return Type; }
    void SetAlreadyActivated() override { Opened = true; }
};
class TestGenerator : public Component, public RoomElectricGenerator {
public:
    // Two flags, because a generator may be shown with just its terminal on or fully running, and
    // the tests must tell these apart.
    bool Terminal = false;
    bool Full = false;
    void TurnOnOnlyTerminalVisual() override { Terminal = true; }
    void TurnOnVisual() override { Full = true; }
    // The interface demands it, but no test here looks at it.
    void TurnOnAndSave() override {}
};
class TestDetector : public Component, public RoomUsableDetector {
public:
    // Starts enabled, so finding it false proves that the room switched it off.
    bool Enabled = true;
    void SetDetectorEnabled(bool enabled) override { Enabled = enabled; }
};
class TestBall : public Component, public RoomPuzzleBall {
public:
    bool Removed = false;
    void RemoveController() override { Removed = true; }
};
class TestFloorButton : public Component, public RoomFloorButton {
public:
    bool Shown = false;
    void ActivateOnlyVisual() override { Shown = true; }
};
class TestLogicMachine : public Component, public RoomLogicMachine {
public:
    int Calls = 0;
    // Starts true, so a false afterwards must have come from the FullyActivate call.
    bool Sound = true;
    void FullyActivate(bool sound) override {
        ++Calls;
        Sound = sound;
    }
};

class RoomControllerTest : public RoomFixture {
protected:
    // The enemy is not counted when it is added. EnemiesCount includes it once SetupRoom has run
    // again.
    GameObject* AddEnemy() {
        GameObject* enemy = scene().CreateObject("Enemy");
        enemy->AddComponent<EnemyController>();
        enemy->AddComponent<DamageableObject>();
        return enemy;
    }
    // Enemies stand in the room before its set-up counts them: the set-up runs again.
    void Setup(int enemies) {
        for (int i = 0; i < enemies; ++i) AddEnemy();
        // The level is loaded by the current room number and used unchecked, so this helper suits
        // rooms that have a fixture level. Tests that borrow another room's number pass their own
        // LevelData instead.
        LevelData level = *LevelLoader::Load(GameData::GetCurrentRoomNumber());
        Room().SetupRoom(level);
    }
    // Makes the room at these coordinates the current one, without building it.
    void SetCurrentRoom(GridPoint room) {
        PrefStore::Instance().SetInt("room-x", room.x);
        PrefStore::Instance().SetInt("room-y", room.y);
        // Without this GameData could go on answering with the coordinates it read before.
        GameData::DropCaches();
    }
    template <class T>
    T* Add(const char* name) {
        return scene().CreateObject(name)->AddComponent<T>();
    }
    // The number pairs the floor with its flags: floor 1 follows the first chest and floor flags,
    // floor 2 the second.
    HiddenActivatableFloorController* AddHiddenFloor(int number) {
        auto* floor = Add<HiddenActivatableFloorController>("HiddenFloor");
        floor->Number = number;
        return floor;
    }
    TestChest* AddChest(LevelObjectType type) {
        TestChest* chest = Add<TestChest>("Chest");
        chest->Type = type;
        return chest;
    }
    // Whether the room is lit, checking that every part of the lighting agrees. The camera's
    // background is the scene's own until the room switches its lighting.
    bool Lit(bool switched = true) {
        Renderer& renderer = _runtime->Service<Renderer>();
        // Ambient light alone decides the answer, and the other parts are then held against it. A
        // value between 0.1 and 1 counts as dark and fails the next check.
        const bool lit = renderer.Settings().AmbientIntensity == 1.0f;
        EXPECT_FLOAT_EQ(renderer.Settings().AmbientIntensity, lit ? 1.0f : 0.1f);
        EXPECT_FLOAT_EQ(renderer.Settings().ReflectionIntensity, lit ? 1.0f : 0.0f);
        if (switched) {
            const Color background = scene().Find("Main Camera")->GetComponent<Camera>()->BackgroundColor;
            const Color expected = lit ? Color{0.1803922f, 0.1803922f, 0.1803922f, 1} : Color::Black();
            EXPECT_EQ(background, expected);
        }
        EXPECT_EQ(Room().MainLightObject()->ActiveSelf(), lit);
        // The hero's own lamp is the reverse of the room's light: on in the dark, off when the
        // room is lit.
        EXPECT_EQ(Hero()->transform().Find("PlayerLight")->gameObject().ActiveSelf(), !lit);
        return lit;
    }
    // Counts entries instead of looking for one, so a room stored twice would show up as 2.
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
    // With one of two enemies left the door must still hold. It opens when the count reaches zero,
    // not with each death.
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
    // The missing key shows that the world was not written at all, which is stricter than room 89
    // being absent from it.
    EXPECT_FALSE(PrefStore::Instance().HasKey("world-data"));
}

// The last enemy's fall is told and heard whether or not it opens anything, and only once.
TEST_F(RoomControllerTest, TheRoomSaysItIsClearedWhenTheLastEnemyFalls) {
    scene().CreateObject("UIMessageSystem")->AddComponent<UIMessageSystem>();
    Enter({4, 0});  // 89: nothing to open
    Setup(2);
    // The counter runs on across everything played so far, so the test compares against its value
    // at this point.
    const int sounds = SoundController::Instance().PlayedCount();
    Room().EnemyDead();
    const std::string cleared = "Message: " + Localizer::Get("RoomCleared");
    EXPECT_FALSE(Logged(cleared));
    Room().EnemyDead();
    EXPECT_TRUE(Logged(cleared));
    EXPECT_EQ(SoundController::Instance().PlayedCount(), sounds + 1);
    // One death more than there were enemies. The count is already at zero, so the room must not
    // be announced as cleared again.
    Room().EnemyDead();
    EXPECT_EQ(SoundController::Instance().PlayedCount(), sounds + 1) << "no second cheer";
}

TEST_F(RoomControllerTest, HiddenObjectsOpenWithTheLastEnemy) {
    Enter({6, 0});  // 91: chest under a hatch, plain doors
    Setup(1);
    // The hidden objects have to be locked first, or the opened hatch below would prove nothing.
    ASSERT_TRUE(Room().ObjectsLocked);
    Room().EnemyDead();
    EXPECT_EQ(scene().FindObjectOfType<ActivatableFloorController>()->IsActivated(), true);
    // The doors here are plain, so the opened hatch alone is reason enough to save, unlike in room
    // 89 where nothing opens.
    EXPECT_EQ(SavedRooms(91), 1);
}

TEST_F(RoomControllerTest, ClearedRoomOpensItsDoorsAndKeepsItsGuardsWhenNothingElseShows) {
    WorldData& world = WorldData::GetWorld();
    world.ActivateRoom(88);
    // Enter drops the cached game data, so the change has to be in the store before the room is
    // built.
    world.Save();
    Enter({3, 0});
    for (int side : {0, 2}) {
        EXPECT_EQ(Room().Doors[side]->DoorStatus, DoorStatus::Opened);
        // The animation state is looked up by this exact spelling.
        EXPECT_TRUE(Room().Doors[side]->gameObject().GetComponentInChildren<Animator>()->IsInState("Openning"));
    }
    GameObject* guard = AddEnemy();
    // Adds no further enemy; it only runs the set-up again so that the guard just placed is
    // counted.
    Setup(0);
    // Gives a removal time to happen, so finding the guard afterwards means that the room really
    // kept it.
    Frames(1);
    EXPECT_EQ(scene().Find("Enemy"), guard);
    EXPECT_EQ(Room().EnemiesCount(), 1);
    Room().EnemyDead();
    EXPECT_EQ(SavedRooms(88), 1);  // nothing new opened, nothing saved again
}

TEST_F(RoomControllerTest, ClearedRoomWithATakenCollectableLosesItsEnemies) {
    WorldData& world = WorldData::GetWorld();
    world.ActivateRoom(91);
    // This flag is the difference from the test before: cleared alone keeps the guards, cleared
    // with the collectable taken removes them.
    world.ActivateCollectable(91);
    world.Save();
    Enter({6, 0});
    AddEnemy();
    Setup(0);
    // The count drops to 0 within SetupRoom, while the enemy object is looked for only after
    // another frame.
    EXPECT_EQ(Room().EnemiesCount(), 0);
    EXPECT_FALSE(Room().ObjectsLocked);
    Frames(1);
    EXPECT_EQ(scene().Find("Enemy"), nullptr);
}

TEST_F(RoomControllerTest, BossRoomPlaysBossMusicUntilCleared) {
    Enter({3, 0});
    LevelData level;
    // The level asks for Hall music, so hearing the boss theme shows that the boss room overrides
    // the level.
    level.theme = LevelTheme::Hall;
    PrefStore::Instance().SetInt("room-x", 4);  // room 17
    PrefStore::Instance().SetInt("room-y", 6);
    GameData::DropCaches();
    ASSERT_TRUE(RoomController::IsCurrentRoomIsBossRoom());
    Room().SetupRoom(level);
    EXPECT_EQ(MusicPlayer::Instance().CurrentTheme(), MusicPlayer::Theme::Boss);
    // Changes the world in memory without saving. The next SetupRoom sees it because no cache is
    // dropped in between.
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
    // Neighbouring cases expect different music, even though Storehouse appears twice. From the
    // second case on, a track left over from the case before cannot pass.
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

TEST_F(RoomControllerTest, ActivationOpensTheFloorAndEveryEnemyOrRoomLockedDoorAndSaves) {
    Enter({3, 0});  // 88: Up room-locked, Left enemy-locked
    auto* floor = Add<ActivatableFloorController>("Floor");
    // Goes further than the last enemy's death, which leaves the room-locked door shut: here both
    // kinds of lock open, together with the floor.
    Room().ActivateRoomAndSave();
    EXPECT_TRUE(floor->IsActivated());
    EXPECT_EQ(Room().Doors[0]->DoorStatus, DoorStatus::Opened);
    EXPECT_EQ(Room().Doors[2]->DoorStatus, DoorStatus::Opened);
    EXPECT_TRUE(Room().Doors[0]->gameObject().GetComponentInChildren<Animator>()->IsInState("Openning"));
    EXPECT_EQ(SavedRooms(88), 1);
    EXPECT_FALSE(Room().ActivateFloor());  // the one floor is spent
}

// Room 10 follows its four flags; a set chest flag opens its floor whatever the floor flag says.
TEST_F(RoomControllerTest, SupportRoomFollowsItsFlags) {
    struct Case {
        int chest1, floor1, chest2, floor2;
        bool open1, open2, opened136, opened137;
    };
    // A chest flag opens its floor and its chest, a floor flag opens the floor alone. With 1, 0,
    // 0, 0 floor 1 and the first chest open; with 0, 1, 0, 0 floor 1 opens over a closed chest.
    const Case cases[] = {
        {1, 0, 0, 0, true, false, true, false},
        {0, 1, 0, 0, true, false, false, false},
        {0, 0, 0, 1, false, true, false, false},
        {0, 0, 1, 0, false, true, false, true},
        {0, 0, 0, 0, false, false, false, false},
    };
    Enter({3, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chest1 << c.floor1 << c.chest2 << c.floor2);
        // These coordinates give room 10, while the doors in the scene are still those of room 88.
        // Its room-locked door serves below to show that being cleared has no effect here.
        SetCurrentRoom({9, 7});
        GameData::SetData(DataKey::SupportRoomChestActivated1, c.chest1);
        GameData::SetData(DataKey::SupportRoomFloorActivated1, c.floor1);
        GameData::SetData(DataKey::SupportRoomChestActivated2, c.chest2);
        GameData::SetData(DataKey::SupportRoomFloorActivated2, c.floor2);
        WorldData::GetWorld().ActivateRoom(10);  // never consulted in this room
        HiddenActivatableFloorController* floor1 = AddHiddenFloor(1);
        HiddenActivatableFloorController* floor2 = AddHiddenFloor(2);
        TestChest* chest136 = AddChest(LevelObjectType::ChestHeartSupportDeveloper1);
        TestChest* chest137 = AddChest(LevelObjectType::ChestHeartSupportDeveloper2);
        AddEnemy();
        LevelData level;
        // The level asks for hidden objects, yet ObjectsLocked must come out false, because this
        // room goes by its flags.
        level.hideActiveObjects = true;
        Room().SetupRoom(level);

        EXPECT_EQ(floor1->IsActivated(), c.open1);
        EXPECT_EQ(floor2->IsActivated(), c.open2);
        EXPECT_EQ(chest136->Opened, c.opened136);
        EXPECT_EQ(chest137->Opened, c.opened137);
        EXPECT_FALSE(Room().ObjectsLocked);
        EXPECT_EQ(Room().Doors[0]->DoorStatus, DoorStatus::RoomLocked);  // no cleared-room logic
        EXPECT_EQ(Room().EnemiesCount(), 1);
        // The next case adds its own floors, chests and enemy. Leftovers would be found by the
        // set-up and spoil the count of 1.
        for (GameObject* object : {&floor1->gameObject(), &floor2->gameObject(), &chest136->gameObject(),
                                   &chest137->gameObject(), scene().Find("Enemy")})
            scene().Destroy(object);
        Frames(1);
    }
}

TEST_F(RoomControllerTest, DarkRoomsStayDarkUntilActivatedAndTheGeneratorRoomsCannotBeUsed) {
    struct Case {
        GridPoint coordinates;
        int room;
        bool detectorOff;
    };
    // Rooms 41 and 42 are dark and switch the detector off, 101 to 103 are only dark, and 88 is
    // the ordinary room for comparison.
    const Case cases[] = {{{4, 4}, 41, true},   {{5, 4}, 42, true},  {{0, 8}, 101, false},
                          {{0, 9}, 102, false}, {{0, 10}, 103, false}, {{3, 0}, 88, false}};
    Enter({3, 0});
    auto* detector = Add<TestDetector>("Detector");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        SetCurrentRoom(c.coordinates);
        ASSERT_EQ(GameData::GetCurrentRoomNumber(), c.room);
        // Light and detector are put back on before each set-up, so darkness must come from this
        // room and not from the one before. The call also switches the background, which is why
        // Lit may check it even for room 88.
        Room().EnableLightning(true);
        detector->Enabled = true;
        // An empty level is enough, since the darkness follows from the room number.
        Room().SetupRoom(LevelData{});
        EXPECT_EQ(Lit(), c.room == 88);
        EXPECT_EQ(detector->Enabled, !c.detectorOff);
    }
}

TEST_F(RoomControllerTest, LightingSwitchesBothWays) {
    Enter({3, 0});
    // Nothing has switched the lighting yet, so the camera's background is left out of this check.
    ASSERT_TRUE(Lit(false));
    Room().EnableLightning(false);
    EXPECT_FALSE(Lit());
    Room().EnableLightning(true);
    EXPECT_TRUE(Lit());
}

// The render settings belong to the room: a dark room does not darken the next one.
TEST_F(RoomControllerTest, NextRoomIsLitAgainAfterADarkRoom) {
    Enter({3, 0});
    Room().EnableLightning(false);
    ASSERT_FALSE(Lit());
    // The render settings sit in a service of the runtime and outlast the scene, so the new room
    // has to set them back itself.
    Enter({4, 0});
    EXPECT_TRUE(Lit(false));
}

TEST_F(RoomControllerTest, GeneratorRoomShowsHowFarTheGeneratorWasStarted) {
    struct Case {
        bool collected;
        bool full, lit;
    };
    Enter({3, 0});
    // The order matters: the second case marks the collectable as taken and nothing here takes
    // that back.
    for (const Case c : {Case{false, false, false}, Case{true, true, true}}) {
        SCOPED_TRACE(c.collected);
        SetCurrentRoom({5, 4});
        WorldData::GetWorld().ActivateRoom(42);
        if (c.collected) WorldData::GetWorld().ActivateCollectable(42);
        // Starts lit, so the dark result of the first case is the work of SetupRoom.
        Room().EnableLightning(true);
        auto* generator = Add<TestGenerator>("Generator");
        TestChest* chest = AddChest(LevelObjectType::ChestHeart);
        Room().SetupRoom(LevelData{});
        // The terminal is on in both cases because the room is activated in both. The full
        // generator, the open chest and the light need the collectable as well.
        EXPECT_TRUE(generator->Terminal);
        EXPECT_EQ(generator->Full, c.full);
        EXPECT_EQ(chest->Opened, c.collected);
        EXPECT_EQ(Lit(), c.lit);
        scene().Destroy(&generator->gameObject());
        scene().Destroy(&chest->gameObject());
        Frames(1);
    }
}

TEST_F(RoomControllerTest, ClearedFinalBossRoomHasItsComputerOff) {
    Enter({3, 0});
    SetCurrentRoom({0, 10});
    WorldData::GetWorld().ActivateRoom(103);
    // Uncleared, room 103 stays dark. With both flags set the same set-up must leave it lit and
    // the chest open.
    WorldData::GetWorld().ActivateCollectable(103);
    auto* computer = Add<FinalBossComputerController>("Computer");
    auto* screen = computer->gameObject().AddComponent<MeshRenderer>();
    auto* animation = computer->gameObject().AddComponent<Animator>();
    // The screen is later compared with this very material, so another black one would not pass.
    auto dark = Material::Create(ShaderKind::Unlit, Color::Black());
    computer->SetOffMaterial(dark);
    computer->SetMeshToOff(screen);
    TestChest* chest = AddChest(LevelObjectType::ChestHeart);
    Room().SetupRoom(LevelData{});
    EXPECT_EQ(screen->Material(), dark);
    EXPECT_FALSE(animation->Enabled()) << "the computer's animation stops for good";
    EXPECT_TRUE(chest->Opened);
    EXPECT_TRUE(Lit(false));
}

TEST_F(RoomControllerTest, ClearedRoomShowsItsBallPuzzleSolvedAndLosesItsGuards) {
    Enter({3, 0});
    WorldData::GetWorld().ActivateRoom(88);
    auto* ball = Add<TestBall>("Ball");
    ball->transform().SetPosition({1, 0.4f, 2});
    auto* button = Add<TestFloorButton>("Button");
    button->transform().SetPosition({-3, 0, 4});
    auto* machine = Add<TestLogicMachine>("Machine");
    AddEnemy();
    Room().SetupRoom(LevelData{});
    // The ball takes x and z from the button and keeps its own height: (1, 0.4, 2) and (-3, 0, 4)
    // give (-3, 0.4, 4).
    EXPECT_EQ(ball->transform().Position(), Vec3(-3, 0.4f, 4));
    EXPECT_TRUE(button->Shown);
    EXPECT_TRUE(ball->Removed);
    EXPECT_EQ(machine->Calls, 0);  // the ball puzzle is the room's puzzle
    // No collectable was taken here, so it is the solved puzzle that sends the guards away. A
    // cleared room without a puzzle keeps them.
    EXPECT_EQ(Room().EnemiesCount(), 0);
    Frames(1);
    EXPECT_EQ(scene().Find("Enemy"), nullptr);
}

TEST_F(RoomControllerTest, PuzzleIsSolvedByTheLogicMachineOrNotAtAll) {
    Enter({3, 0});
    EXPECT_FALSE(Room().SolvePuzzles());
    Add<TestBall>("Ball");  // a ball without its button is no puzzle
    EXPECT_FALSE(Room().SolvePuzzles());
    auto* machine = Add<TestLogicMachine>("Machine");
    // The lone ball is still in the scene and does not stand in the machine's way.
    EXPECT_TRUE(Room().SolvePuzzles());
    EXPECT_EQ(machine->Calls, 1);
    // Solving on the room's behalf is silent.
    EXPECT_FALSE(machine->Sound);
}

}  // namespace
}  // namespace hw
