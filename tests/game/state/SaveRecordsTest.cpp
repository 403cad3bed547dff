/*
 * Checks that world, player, per-room and counter records survive being saved, reloaded, upgraded,
 * damaged and reset. The tests put values or raw text into the in-memory store, read them through
 * the game state classes, and compare both the result and what the store holds afterwards. The
 * world and the inventory are cached once read, so DropCaches has to come before a check of what a
 * restart would load. The recorded log tells a quiet default from a reported error.
 */
#include <gtest/gtest.h>

#include "game/state/GameData.h"
#include "game/state/Inventory.h"
#include "game/state/WorldData.h"
#include "tests/game/state/StateFixture.h"

namespace hw::test {
namespace {

using SaveRecordsTest = StateFixture;
using enum DoorStatus;

// Reduces the doors to their statuses, in order, so one comparison covers the whole list and also
// catches a change to the wrong door.
std::vector<DoorStatus> Statuses(const WorldData& world) {
    std::vector<DoorStatus> statuses;
    for (const DoorData& door : world.specialDoors) statuses.push_back(door.status);
    return statuses;
}

// Indexed like specialDoors. Tests copy the list and alter single entries: index 3 is the door
// between (4, 3) and (5, 3), and index 11 is the hidden door that version 0 lacks.
const std::vector<DoorStatus> c_NewWorldStatuses = {BombLocked, LockedSilver, LockedSilver, BombLocked,
                                                     BombLocked, BombLocked,   BombLocked,   LockedGold,
                                                     LockedSilver, LockedSilver, BombLocked, Hidden};

TEST_F(SaveRecordsTest, NewWorldIsCachedButNotStoredUntilSaved) {
    WorldData& world = WorldData::GetWorld();
    EXPECT_EQ(world.Version, 1);
    ASSERT_EQ(world.specialDoors.size(), 12u);
    EXPECT_EQ(world.specialDoors[0], (DoorData{{1, 3}, {2, 3}, BombLocked}));
    EXPECT_EQ(world.specialDoors[11], (DoorData{{9, 7}, {9, 8}, Hidden}));
    EXPECT_EQ(Statuses(world), c_NewWorldStatuses);
    EXPECT_TRUE(world.activatedRooms.empty());
    EXPECT_FALSE(Store().HasKey("world-data"));
    EXPECT_EQ(&WorldData::GetWorld(), &world);

    world.ActivateRoom(42);
    // Activating a room twice adds it twice; the list is not deduplicated, and both entries reach
    // the store.
    world.ActivateRoom(42);
    world.ActivateCollectable(57);
    world.Save();
    const std::string json = Store().GetString("world-data");
    EXPECT_TRUE(LoggedInfo("Saving world. " + json));
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // check. BombLocked is stored as the number 4.
    EXPECT_EQ(json.rfind(R"({"specialDoors":[{"roomsCoordinates":[{"x":1,"y":3},{"x":2,"y":3}],"status":4},)", 0), 0u)
        << json;
    EXPECT_NE(json.find(R"("activatedRooms":[42,42],"activatedCollectables":[57],"Version":1})"), std::string::npos)
        << json;

    GameData::DropCaches();
    const WorldData& reloaded = WorldData::GetWorld();
    EXPECT_EQ(reloaded.activatedRooms, (std::vector<int>{42, 42}));
    EXPECT_EQ(reloaded.specialDoors, world.specialDoors);
}

// An old record as version 0 wrote it: eleven doors, no hidden one.
std::string VersionZeroWorld(const std::string& collectables, const char* version = R"(,"Version":0)") {
    WorldData world = WorldData::CreateNew();
    world.specialDoors.pop_back();
    Json j = Json::parse(ToJsonText(world));
    j.erase("Version");
    j["activatedCollectables"] = Json::parse(collectables);
    std::string text = j.dump();
    // Cutting off the closing brace lets the version be appended as raw text, and the brace is put
    // back after it. With an empty version argument the record has no such field at all, as the
    // last upgrade case needs.
    text.pop_back();
    return text + version + "}";
}

// The upgrade adds the hidden door and hands out boots when collectable 57 was taken but the
// inventory has none. So [57] with 0 boots gives 1, [57] with 2 stays at 2, and [3] stays at 0. A
// record without a version is treated as version 0.
TEST_F(SaveRecordsTest, VersionZeroGainsTheHiddenDoorAndLostRocketBoots) {
    struct Case {
        const char* name;
        std::string stored;
        int bootsBefore;  // 0: none in the inventory
        int bootsAfter;
    };
    const Case cases[] = {
        {"took the boots of room 57", VersionZeroWorld("[3,57]"), 0, 1},
        {"still has boots", VersionZeroWorld("[57]"), 2, 2},
        {"never took them", VersionZeroWorld("[3]"), 0, 0},
        {"written before versions existed", VersionZeroWorld("[57]", ""), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not per case, so the loop empties the store, the caches and
        // the log itself. Otherwise boots from one case would decide the next.
        PrefStore::OpenInMemory();
        GameData::DropCaches();
        Recorder.Lines.clear();
        Store().SetString("world-data", c.stored);
        // The boots must be in place before GetWorld, because the upgrade runs inside that call
        // and looks at the inventory.
        if (c.bootsBefore) Inventory::GetInstance().SetItemsCount(LevelObjectType::ChestRocketBoots, c.bootsBefore);

        const WorldData& world = WorldData::GetWorld();

        EXPECT_EQ(world.Version, 1);
        EXPECT_EQ(Statuses(world), c_NewWorldStatuses);
        EXPECT_EQ(world.specialDoors.back(), (DoorData{{9, 7}, {9, 8}, Hidden}));
        EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::ChestRocketBoots), c.bootsAfter);
        // Both the upgraded world and the inventory are what a restart reads back.
        GameData::DropCaches();
        EXPECT_EQ(WorldData::GetWorld().specialDoors.size(), 12u);
        EXPECT_EQ(WorldData::GetWorld().Version, 1);
        EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::ChestRocketBoots), c.bootsAfter);
        const auto infos = Recorder.Infos();
        // The world was loaded twice in this case. A single message shows that the first load
        // stored its upgrade, so the second had nothing left to do.
        EXPECT_EQ(std::count(infos.begin(), infos.end(), "World updated from ver. 0 to 1"), 1);
    }
}

TEST_F(SaveRecordsTest, OtherVersionsAreKeptAndSavedAgain) {
    WorldData future;
    future.Version = 7;
    future.activatedRooms = {5};
    // The stored text has two fields, yet the record is expected back in full, with the missing
    // ones at their defaults. The empty door list shows that the version 0 upgrade is not applied
    // to version 7.
    Store().SetString("world-data", R"({"activatedRooms":[5],"Version":7})");
    const WorldData& world = WorldData::GetWorld();
    EXPECT_EQ(world.Version, 7);
    EXPECT_TRUE(world.specialDoors.empty());
    EXPECT_EQ(Store().GetString("world-data"), ToJsonText(future));
}

TEST_F(SaveRecordsTest, DamagedWorldRecordIsLoggedAndReplacedByANewWorld) {
    Store().SetString("world-data", "{\"specialDoors\": [");
    const WorldData& world = WorldData::GetWorld();
    EXPECT_EQ(world.specialDoors.size(), 12u);
    EXPECT_EQ(world.Version, 1);
    EXPECT_EQ(Recorder.Errors().size(), 2u);
    // The broken text is copied to a key of its own, so saving the replacement world cannot
    // destroy it.
    EXPECT_EQ(Store().GetString("world-data-unreadable"), "{\"specialDoors\": [");
}

TEST_F(SaveRecordsTest, UnlockDoorFindsTheFirstLockedDoorBetweenTheRoomsInEitherOrder) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "as listed");
        WorldData world = WorldData::CreateNew();
        reversed ? world.UnlockDoor({5, 3}, {4, 3}) : world.UnlockDoor({4, 3}, {5, 3});
        std::vector<DoorStatus> expected = c_NewWorldStatuses;
        // Index 3 joins (4, 3) and (5, 3). Index 2 also touches (4, 3), so matching on one room
        // alone would open the wrong door.
        expected[3] = Opened;
        EXPECT_EQ(Statuses(world), expected);  // entry 2, (4, 2) - (4, 3), stays locked
    }

    WorldData world = WorldData::CreateNew();
    // Appends a second door between the same rooms, with its ends swapped, at index 12.
    world.specialDoors.push_back({{5, 3}, {4, 3}, LockedGold});
    world.UnlockDoor({4, 3}, {5, 3});
    world.UnlockDoor({4, 3}, {5, 3});  // the opened one is skipped, so the duplicate opens
    EXPECT_EQ(world.specialDoors[3].status, Opened);
    EXPECT_EQ(world.specialDoors[12].status, Opened);

    WorldData untouched = WorldData::CreateNew();
    // Neither call finds a door: the first pair has none between them, and (4, 3) twice does not
    // match a door that merely has (4, 3) at one end.
    untouched.UnlockDoor({0, 0}, {1, 0});
    untouched.UnlockDoor({4, 3}, {4, 3});
    EXPECT_EQ(Statuses(untouched), c_NewWorldStatuses);
    EXPECT_FALSE(Store().HasKey("world-data"));  // unlocking alone does not save
}

// The restart room depends on whether room 42 has been activated: (4, 4) if so, the start room (3,
// 0) if not. Health goes from 3 to the maximum of 14, while equipment, coins, inventory and fog
// are kept.
TEST_F(SaveRecordsTest, RestartAfterDeathPicksTheRoomByTheGeneratorRoomAndHealsFully) {
    struct Case {
        bool generatorRoomCleared;
        GridPoint room;
        int number;
    };
    // The numbers fit rows of twelve rooms: (4, 0) is 89, and going four rows up takes off 48,
    // which leaves 41.
    for (const Case& c : {Case{true, {4, 4}, 41}, Case{false, {3, 0}, 88}}) {
        SCOPED_TRACE(c.number);
        PrefStore::OpenInMemory();
        GameData::DropCaches();
        // The other case activates room 43 instead of none, which shows that it takes room 42 in
        // particular.
        WorldData::GetWorld().ActivateRoom(c.generatorRoomCleared ? 42 : 43);
        // Entering (6, 2) also reveals it on the map, and the last check wants that to outlast the
        // restart.
        GameData::SetNewRoom({6, 2});
        GameData::SavePlayer({3, 14, 2, 1, 1, 2});
        GameData::SetData(DataKey::Coins, 120);
        Inventory::GetInstance().AddItem(LevelObjectType::Bomb, 4);

        GameData::RestarAfterDeath();

        EXPECT_EQ(GameData::GetCurrentRoomNumber(), c.number);
        EXPECT_EQ(GameData::GetRoomTransitionDirection(), (GridPoint{0, 0}));
        EXPECT_EQ(GameData::GetPlayer(), (PlayerData{14, 14, 2, 1, 1, 2}));
        // The checks above could be met from memory; from here on the values must come from the
        // store.
        GameData::DropCaches();
        EXPECT_EQ(GameData::GetCurrentRoomCoordinates(), c.room);
        EXPECT_EQ(GameData::GetRoomTransitionDirection(), (GridPoint{0, 0}));
        EXPECT_EQ(GameData::GetData(DataKey::Coins), 120);
        EXPECT_EQ(Inventory::GetInstance().ItemCount(LevelObjectType::Bomb), 4);
        EXPECT_TRUE(GameData::GetWorldFog().world[WorldGrid::FlatIndex({6, 2})]);
    }
}

TEST_F(SaveRecordsTest, FullResetForgetsEverythingEvenCachedRecords) {
    WorldData::GetWorld().UnlockDoor({1, 3}, {2, 3});
    WorldData::GetWorld().ActivateRoom(42);
    WorldData::GetWorld().Save();
    GameData::SetNewRoom({4, 0});
    GameData::SetData(DataKey::MusicDisabled, 1);
    GameData::SavePlayer({1, 12, 1, 1, 1, 1});
    GameData::SaveLevelPlayerData(88, {});
    // This reference is held across the reset on purpose: code that keeps one must see the
    // inventory emptied, not be left with a stale object.
    Inventory& inventory = Inventory::GetInstance();
    inventory.AddItem(LevelObjectType::SilverKey, 1);

    GameData::FullResetGameData();

    EXPECT_TRUE(Store().All().empty());
    EXPECT_EQ(Statuses(WorldData::GetWorld()), c_NewWorldStatuses);
    EXPECT_TRUE(WorldData::GetWorld().activatedRooms.empty());
    EXPECT_EQ(GameData::GetCurrentRoomNumber(), 88);
    EXPECT_EQ(GameData::GetRoomTransitionDirection(), (GridPoint{0, 0}));
    // A fresh fog has a single revealed cell, (11, 7), which is not the start room at (3, 0).
    EXPECT_EQ(RevealedFog(), (std::vector<int>{WorldGrid::FlatIndex({11, 7})}));
    EXPECT_EQ(GameData::GetData(DataKey::MusicDisabled), 0);
    EXPECT_EQ(GameData::GetPlayer(), GameData::GetDefaultPlayer());
    // The shared inventory is the same object, now empty.
    EXPECT_EQ(&Inventory::GetInstance(), &inventory);
    EXPECT_TRUE(inventory.Collection.empty());
}

TEST_F(SaveRecordsTest, CoinsNotifyListenersOtherKeysDoNot) {
    GameData::SetData(DataKey::Coins, 5);  // nobody listening
    // The fallback of -1 keeps a missing key from passing as a stored number.
    EXPECT_EQ(Store().GetInt("Coins", -1), 5);

    std::vector<int> heard;
    // The event is static but the lambda refers to a local vector, so the listener must be removed
    // before the test returns. It hears 7 alone: 5 came before it was added and 9 after it was
    // removed.
    int id = GameData::OnPartsAmountChanged.AddListener([&](int amount) { heard.push_back(amount); });
    GameData::SetData(DataKey::Coins, 7);
    GameData::SetData(DataKey::StorylineProgress, 2);
    GameData::OnPartsAmountChanged.RemoveListener(id);
    GameData::SetData(DataKey::Coins, 9);

    EXPECT_EQ(heard, (std::vector<int>{7}));
    EXPECT_EQ(Store().GetInt("StorylineProgress", -1), 2);
    EXPECT_EQ(GameData::GetData(DataKey::Coins), 9);
    EXPECT_EQ(GameData::GetData(DataKey::SupportRoomChestActivated2), 0);
    EXPECT_EQ(DataKeyName(DataKey::SupportRoomChestActivated2), "SupportRoomChestActivated2");
}

TEST_F(SaveRecordsTest, ListenerMayRemoveAnotherWhileNotified) {
    std::vector<int> heard;
    // Declared ahead of the first listener so that its lambda can capture it by reference. The
    // real id is filled in before SetData triggers the lambda.
    int second = 0;
    int first = GameData::OnPartsAmountChanged.AddListener([&](int) {
        heard.push_back(1);
        GameData::OnPartsAmountChanged.RemoveListener(second);
    });
    second = GameData::OnPartsAmountChanged.AddListener([&](int) { heard.push_back(2); });
    // The first listener removes the second in the middle of this notification, and the second
    // must then be skipped although it was registered when the call began.
    GameData::SetData(DataKey::Coins, 1);
    GameData::OnPartsAmountChanged.RemoveListener(first);
    EXPECT_EQ(heard, (std::vector<int>{1}));
}

TEST_F(SaveRecordsTest, PlayerRecordReadsWhatWasStoredAndDefaultsTheRest) {
    EXPECT_EQ(GameData::GetPlayer(), (PlayerData{10, 10, 0, 0, 0, 0}));

    GameData::SavePlayer({4, 12, 1, 2, 1, 2});
    EXPECT_EQ(Store().GetString("player-data"),
              R"({"Health":4,"MaxHealth":12,"SwordType":1,"PistolType":2,"BombsType":1,"WeaponColor":2})");
    EXPECT_EQ(GameData::GetPlayer(), (PlayerData{4, 12, 1, 2, 1, 2}));

    // A field of the wrong type keeps its default, logged by name; the text is kept once.
    Store().SetString("player-data", R"({"Health":3,"SwordType":"big"})");
    // Health is taken from the text, SwordType falls back because it is a string, and the absent
    // MaxHealth becomes 10. No cache is dropped first: the player record is read from the store
    // again.
    EXPECT_EQ(GameData::GetPlayer(), (PlayerData{3, 10, 0, 0, 0, 0}));
    ASSERT_EQ(Recorder.Errors().size(), 2u);
    EXPECT_NE(Recorder.Errors()[0].find("SwordType"), std::string::npos) << Recorder.Errors()[0];
    EXPECT_EQ(Store().GetString("player-data-unreadable"), R"({"Health":3,"SwordType":"big"})");

    // Text that is no record at all; the first damaged text stays the one kept.
    Store().SetString("player-data", "Health=3");
    EXPECT_EQ(GameData::GetPlayer(), GameData::GetDefaultPlayer());
    // One more error, not two: the parse failure is reported, but a text has already been kept, so
    // no second copy is made.
    EXPECT_EQ(Recorder.Errors().size(), 3u);
    EXPECT_EQ(Store().GetString("player-data-unreadable"), R"({"Health":3,"SwordType":"big"})");
}

TEST_F(SaveRecordsTest, LevelPlayerDataIsKeptPerRoom) {
    EXPECT_FALSE(GameData::LoadLevelPlayerData(88).has_value());

    LevelPlayerData record;
    // The middle cell is empty and is still written out, as type 0, so a cell's position in the
    // list survives the round trip.
    record.cells = {{LevelObjectType::Box, 90}, {}, {LevelObjectType::Bomb, 0}};
    GameData::SaveLevelPlayerData(88, record);
    const std::string json = Store().GetString("level-player-data-88");
    EXPECT_EQ(json, R"({"cells":[{"type":10,"rotation":90},{"type":0,"rotation":0},{"type":36,"rotation":0}]})");
    EXPECT_TRUE(LoggedInfo(json));

    auto loaded = GameData::LoadLevelPlayerData(88);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->cells, record.cells);
    EXPECT_FALSE(GameData::LoadLevelPlayerData(89).has_value());

    Store().SetString("level-player-data-89", "[");
    // A damaged room record reads the same as a missing one, as no value, but it is logged and its
    // text is kept under that room's own key.
    EXPECT_FALSE(GameData::LoadLevelPlayerData(89).has_value());
    EXPECT_EQ(Recorder.Errors().size(), 2u);
    EXPECT_EQ(Store().GetString("level-player-data-89-unreadable"), "[");
}

TEST_F(SaveRecordsTest, FlagsAndCountersOutOfTheirRangeReadAsZeroAndSaySo) {
    struct Case {
        DataKey key;
        int stored;
        int read;
    };
    // Equal numbers mean the value is in range and must be read quietly; otherwise 0 is expected
    // with one error naming the key. The lowest int is written as a subtraction because 2147483648
    // does not fit an int literal.
    const Case cases[] = {
        {DataKey::Coins, 999, 999},
        {DataKey::Coins, MaxCoins, MaxCoins},
        {DataKey::Coins, 2147483647, 0},  // one more coin would overflow
        {DataKey::Coins, -3, 0},
        {DataKey::StorylineProgress, 3, 3},
        {DataKey::StorylineProgress, -1, 0},
        {DataKey::MusicDisabled, 1, 1},
        {DataKey::MusicDisabled, -2147483647 - 1, 0},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case, so the error count does not include earlier cases.
        LogRecorder log;
        Store().SetInt(DataKeyName(c.key), c.stored);
        EXPECT_EQ(GameData::GetData(c.key), c.read) << DataKeyName(c.key) << " " << c.stored;
        EXPECT_EQ(log.Errors().size(), c.read == c.stored ? 0u : 1u);
        if (c.read != c.stored) {
            EXPECT_NE(log.Errors()[0].find(DataKeyName(c.key)), std::string::npos);
        }
    }
    // Text under a key that should hold a number also reads as zero.
    Store().SetString("Coins", "lots");
    EXPECT_EQ(GameData::GetData(DataKey::Coins), 0);
}

}  // namespace
}  // namespace hw::test
