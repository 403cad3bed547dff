/*
 * Checks how the game tracks the hero's room on a world grid of 12 by 8 cells and the fog that
 * hides unvisited ones. Most tests put coordinates into the preference store, move with SetNewRoom
 * or reload, then compare what GameData reports with the keys it wrote. GameData caches what it
 * has read, so DropCaches or Initialize comes before a check that must see the store itself. The
 * last test uses a real database file and reads it through a second SQLite connection on another
 * thread, to show that a room change is committed as a whole.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <map>
#include <thread>

#include "game/state/GameData.h"
#include "tests/game/state/StateFixture.h"

namespace hw::test {
namespace {

using WorldGridTest = StateFixture;

// Gives a cell's index in the fog list, so that expectations can name cells by coordinates. Room
// 12, revealed from the start, is cell (11, 7): (7 - 7) * 12 + 11 + 1 = 12.
int Fog(GridPoint cell) { return WorldGrid::FlatIndex(cell); }

TEST_F(WorldGridTest, FreshStoreStartsInRoom88WithOnlyRoom12Revealed) {
    EXPECT_EQ(GameData::GetCurrentRoomCoordinates(), (GridPoint{3, 0}));
    EXPECT_EQ(GameData::GetCurrentRoomNumber(), 88);
    EXPECT_EQ(GameData::GetRoomTransitionDirection(), (GridPoint{0, 0}));
    EXPECT_EQ(RevealedFog(), (std::vector<int>{Fog({11, 7})}));
    // Reading creates nothing in the store.
    EXPECT_TRUE(Store().All().empty());
}

// Numbers run left to right and from the top row, y = 7, downwards: cell (3, 0) gives 7 * 12 + 3 +
// 1 = 88. The second halves of double rooms break this formula. They hold 9004 for the right half
// of a wide room and 9001 for the lower half of a tall one.
TEST_F(WorldGridTest, GridHoldsRowNumbersAndTheFourSecondHalves) {
    auto grid = GameData::GetWorldGrid();
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 8; ++y) {
            bool secondHalf = (x == 2 && y == 7) || (x == 4 && y == 7) || (x == 11 && y == 5) || (x == 9 && y == 2);
            if (!secondHalf) {
                EXPECT_EQ(grid[x][y], (7 - y) * 12 + x + 1) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(grid[2][7], 9004);
    EXPECT_EQ(grid[4][7], 9004);
    EXPECT_EQ(grid[11][5], 9004);
    EXPECT_EQ(grid[9][2], 9001);
    EXPECT_EQ(grid[0][7], 1);
    EXPECT_EQ(grid[11][0], 96);

    // Each call hands out its own copy.
    grid[3][0] = 0;
    EXPECT_EQ(GameData::GetWorldGrid()[3][0], 88);
}

// One move and its outcome. The target cell may be the second half of a double room, so the room
// reached is listed apart from it, and the number belongs to the room reached.
struct MoveCase {
    const char* name;
    GridPoint from;
    GridPoint to;
    bool teleport;
    GridPoint room;
    GridPoint transition;
    int number;
    std::vector<GridPoint> revealed;  // besides room 12
};

// A step onto a second half ends on the main cell: (9, 2) becomes (9, 3), room 58, and both cells
// are revealed. The transition keeps to one axis even when both coordinates change: (10, 5) to
// (11, 6) counts as up, (2, 6) to (1, 7) as left. A teleport has no direction and takes its target
// cell unchanged.
TEST_F(WorldGridTest, SetNewRoomMovesStoresAndReveals) {
    const MoveCase cases[] = {
        {"plain step right into the tall room", {8, 3}, {9, 3}, false, {9, 3}, {1, 0}, 58, {{9, 3}, {9, 2}}},
        {"up onto the tall room's lower half", {9, 1}, {9, 2}, false, {9, 3}, {0, 1}, 58, {{9, 3}, {9, 2}}},
        {"left onto a wide room's right half", {5, 7}, {4, 7}, false, {3, 7}, {-1, 0}, 4, {{3, 7}, {4, 7}}},
        {"wide room's up door over its right half", {10, 5}, {11, 6}, false, {11, 6}, {0, 1}, 24, {{11, 6}}},
        {"diagonal beside a second half", {2, 6}, {1, 7}, false, {1, 7}, {-1, 0}, 2, {{1, 7}, {2, 7}}},
        {"teleport far away", {3, 0}, {10, 6}, true, {10, 6}, {0, 0}, 23, {{10, 6}}},
        {"teleport keeps a second half as it is", {3, 0}, {9, 2}, true, {9, 2}, {0, 0}, 9001, {{9, 2}}},
        {"up into the room above the grid", {9, 7}, {9, 8}, false, {9, 8}, {0, 1}, 104, {}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store is not enough by itself: the cached room and fog of the previous case would
        // carry over into this one.
        PrefStore::OpenInMemory();
        GameData::DropCaches();
        Store().SetInt("room-x", c.from.x);
        Store().SetInt("room-y", c.from.y);

        GameData::SetNewRoom(c.to, c.teleport);

        EXPECT_EQ(GameData::GetCurrentRoomCoordinates(), c.room);
        EXPECT_EQ(GameData::GetRoomTransitionDirection(), c.transition);
        EXPECT_EQ(GameData::GetCurrentRoomNumber(), c.number);
        EXPECT_EQ(Store().GetInt("room-x", -1), c.room.x);
        EXPECT_EQ(Store().GetInt("room-y", -1), c.room.y);
        EXPECT_EQ(Store().GetInt("room-transition-x", -1), c.transition.x);
        EXPECT_EQ(Store().GetInt("room-transition-y", -1), c.transition.y);

        std::vector<int> expected{Fog({11, 7})};
        for (GridPoint cell : c.revealed) expected.push_back(Fog(cell));
        // The lists are compared element by element, so the expected indexes must be in ascending
        // order as well.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(RevealedFog(), expected);
        // The fog that was revealed is the one stored.
        GameData::DropCaches();
        EXPECT_EQ(RevealedFog(), expected);
    }
}

// Above the grid the number follows the row as y + 93: row 8 gives 101, row 9 gives 102 and row 10
// gives 103. Room (9, 8) is the exception with 104, which keeps it apart from (0, 8) in the same
// row.
TEST_F(WorldGridTest, RoomsAboveTheGridAreNumberedFrom101) {
    const std::pair<GridPoint, int> cases[] = {{{9, 8}, 104}, {{11, 10}, 103}, {{0, 8}, 101}, {{3, 9}, 102}};
    for (auto [room, number] : cases) {
        Store().SetInt("room-x", room.x);
        Store().SetInt("room-y", room.y);
        GameData::Initialize();
        EXPECT_EQ(GameData::GetCurrentRoomNumber(), number) << room.x << "," << room.y;
    }
    // A room up here has no fog cell, so entering it reveals nothing and the fog record is not
    // written.
    GameData::SetNewRoom({11, 10}, true);
    EXPECT_FALSE(Store().HasKey("world-fog-data"));
}

TEST_F(WorldGridTest, CurrentRoomSurvivesARestartOfTheGame) {
    Store().SetInt("room-x", 8);
    Store().SetInt("room-y", 3);
    GameData::SetNewRoom({9, 3});
    // Stands in for the restart: the room and the transition can now come only from the store.
    GameData::DropCaches();
    EXPECT_EQ(GameData::GetCurrentRoomNumber(), 58);
    EXPECT_EQ(GameData::GetRoomTransitionDirection(), (GridPoint{1, 0}));
}

// With the key deleted, a later write shows up as the key coming back, while the cached fog still
// knows what is revealed. The move to (3, 0) does write, because starting in room 88 does not
// reveal it. The second move to (4, 0) finds nothing new.
TEST_F(WorldGridTest, RevealingARevealedRoomWritesNothing) {
    GameData::SetNewRoom({4, 0});
    ASSERT_TRUE(Store().HasKey("world-fog-data"));
    Store().DeleteKey("world-fog-data");
    GameData::SetNewRoom({3, 0});
    Store().DeleteKey("world-fog-data");
    GameData::SetNewRoom({4, 0});
    EXPECT_FALSE(Store().HasKey("world-fog-data"));
}

TEST_F(WorldGridTest, OpenWorldFogCellStoresTheCell) {
    GameData::OpenWorldFogCell({5, 2});
    GameData::OpenWorldFogCell({9, 8});  // above the grid: no fog cell, ignored
    GameData::DropCaches();
    EXPECT_EQ(RevealedFog(), (std::vector<int>{Fog({5, 2}), Fog({11, 7})}));
}

TEST_F(WorldGridTest, ClosingARoomHidesBothItsCellsAndLeavesTheOthers) {
    GameData::SetNewRoom({9, 3}, true);  // room 58 and its lower half
    GameData::SetNewRoom({4, 0}, true);
    GameData::CloseWorldFogRoom({9, 3});
    GameData::DropCaches();
    EXPECT_EQ(RevealedFog(), (std::vector<int>{Fog({4, 0}), Fog({11, 7})}));

    // Nothing to hide writes nothing: a hidden room, a half of a room, a room above the grid.
    Store().DeleteKey("world-fog-data");
    // This move reveals two cells and so writes the record again, which is why the key is deleted
    // a second time before the closing calls.
    GameData::SetNewRoom({1, 7}, true);  // room 2 and its right half (2, 7)
    Store().DeleteKey("world-fog-data");
    for (GridPoint room : {GridPoint{9, 3}, GridPoint{2, 7}, GridPoint{9, 8}}) GameData::CloseWorldFogRoom(room);
    EXPECT_FALSE(Store().HasKey("world-fog-data"));
    // Answered from the cache, as the record has just been deleted. A reload here would bring back
    // room 12 alone.
    EXPECT_EQ(RevealedFog(), (std::vector<int>{Fog({1, 7}), Fog({2, 7}), Fog({4, 0}), Fog({11, 7})}));
}

// The text breaks off inside the array and cannot be parsed. The fog goes back to room 12 alone,
// and the raw text is kept under a second key.
TEST_F(WorldGridTest, DamagedFogRecordIsLoggedAndStartsAfresh) {
    Store().SetString("world-fog-data", "{\"world\": [true, tru");
    EXPECT_EQ(RevealedFog(), (std::vector<int>{Fog({11, 7})}));
    EXPECT_EQ(Recorder.Errors().size(), 2u);
    EXPECT_EQ(Store().GetString("world-fog-data-unreadable"), "{\"world\": [true, tru");
}

TEST_F(WorldGridTest, StoredRoomOutsideTheWorldFallsBackToTheStartRoom) {
    // Rows above 10 hold no room either; y + 93 of the largest would overflow.
    const GridPoint damaged[] = {{12, 3}, {-1, 0}, {4, -2}, {3, 11}, {9, 2147483647}, {-2147483647 - 1, 0}};
    for (GridPoint room : damaged) {
        // A recorder for each pass keeps the errors of one damaged room out of the count for the
        // next.
        LogRecorder log;
        Store().SetInt("room-x", room.x);
        Store().SetInt("room-y", room.y);
        // A leftover direction, to show that the fallback clears the transition along with the
        // coordinates.
        Store().SetInt("room-transition-x", 1);
        GameData::Initialize();
        EXPECT_EQ(GameData::GetCurrentRoomNumber(), 88) << room.x << ", " << room.y;
        EXPECT_EQ(GameData::GetRoomTransitionDirection(), (GridPoint{0, 0}));
        // The coordinate named, and the way out.
        ASSERT_EQ(log.Errors().size(), 2u);
        EXPECT_NE(log.Errors()[1].find("start room"), std::string::npos);
    }
}

// Numbers without an icon give None, among them the start room 88, room 104 above the grid and the
// second-half marker 9001.
TEST_F(WorldGridTest, RoomIcons) {
    const std::pair<int, IconType> cases[] = {
        {6, IconType::Pharmacy}, {9, IconType::Teleport}, {12, IconType::Evil},   {14, IconType::Teleport},
        {23, IconType::Heal},    {27, IconType::BombShop}, {29, IconType::Teleport}, {41, IconType::Home},
        {44, IconType::Wrench},  {46, IconType::Teleport}, {47, IconType::Heal},   {50, IconType::Heal},
        {65, IconType::Heal},    {72, IconType::Wrench},  {74, IconType::Teleport}, {79, IconType::BombShop},
        {86, IconType::BombShop}, {91, IconType::Teleport}, {93, IconType::Heal},  {88, IconType::None},
        {1, IconType::None},     {104, IconType::None},   {9001, IconType::None},
    };
    for (auto [room, icon] : cases) EXPECT_EQ(GameData::GetRoomIcon(room), icon) << room;
}

}  // namespace
}  // namespace hw::test

namespace hw::test {
namespace {

// Every moment of the file as another reader sees it while the hero walks back and forth
// between rooms 88 and 89: the room and the transition always belong to the same move.
TEST(RoomChangeTest, AnotherReaderNeverSeesHalfARoomChange) {
    TempFolder folder;
    PrefStore::Open(folder.Path().string());
    // Makes GameData read from the newly opened file instead of keeping values cached by an
    // earlier test.
    GameData::DropCaches();
    const std::string db = folder / "prefs.db";

    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::string torn;
    std::thread reader([&] {
        sqlite3* connection = nullptr;
        sqlite3_open_v2(db.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr);
        // The writer may hold the lock when a read begins. The reader then waits up to a second
        // instead of failing at once.
        sqlite3_busy_timeout(connection, 1000);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(connection,
                           "SELECT key, value FROM prefs WHERE key IN "
                           "('room-x', 'room-y', 'room-transition-x', 'room-transition-y')",
                           -1, &query, nullptr);
        while (!done && torn.empty()) {
            std::map<std::string, int> seen;
            // All four keys come from one SELECT, so they show the file at a single moment.
            // Separate queries could straddle a commit and look torn when the file never was.
            while (sqlite3_step(query) == SQLITE_ROW)
                seen[reinterpret_cast<const char*>(sqlite3_column_text(query, 0))] = sqlite3_column_int(query, 1);
            sqlite3_reset(query);
            ++reads;
            // No rows is a valid view too: until the first move is committed, the store holds none
            // of these keys.
            const bool none = seen.empty();
            // Going from (3, 0) to (4, 0) must be seen with transition 1, and the way back with
            // -1. A new room beside the old direction matches neither map.
            const bool inTo89 = seen == std::map<std::string, int>{{"room-x", 4}, {"room-y", 0}, {"room-transition-x", 1}, {"room-transition-y", 0}};
            const bool backIn88 = seen == std::map<std::string, int>{{"room-x", 3}, {"room-y", 0}, {"room-transition-x", -1}, {"room-transition-y", 0}};
            if (!none && !inTo89 && !backIn88) {
                for (auto& [key, value] : seen) torn += key + "=" + std::to_string(value) + " ";
            }
        }
        sqlite3_finalize(query);
        sqlite3_close(connection);
    });

    // On a loaded machine the reader may start late: walk until it has read often while the
    // moves were being written, not for a fixed count that it might miss altogether.
    while (reads.load() == 0) std::this_thread::yield();
    const int readsBefore = reads.load();
    const std::uint64_t commits = PrefStore::Instance().Commits();
    int moves = 0;
    while (torn.empty() && (moves < 400 || reads.load() - readsBefore < 200) && moves < 200000) {
        GameData::SetNewRoom(moves % 2 == 0 ? GridPoint{4, 0} : GridPoint{3, 0});
        ++moves;
    }
    // The first move also reveals 89 on the fog, in the same commit.
    EXPECT_EQ(PrefStore::Instance().Commits(), commits + static_cast<std::uint64_t>(moves));
    const int readsDuring = reads.load() - readsBefore;
    // Must come before the join, since the reader loops until it sees this flag.
    done = true;
    reader.join();
    EXPECT_EQ(torn, "") << "seen in the file between two commits of one room change";
    EXPECT_GE(readsDuring, 200);
    // Closes the database while its temporary folder still exists; the folder goes at the end of
    // the scope.
    PrefStore::Close();
    GameData::DropCaches();
}

}  // namespace
}  // namespace hw::test
