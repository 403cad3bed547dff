// The autoplay's path search over a room's cells, from the level file alone.

#include <gtest/gtest.h>

#include "BotRun.h"
#include "game/autoplay/RoomMap.h"
#include "game/platform/JsonRecord.h"

using namespace hw;
using namespace hw::autoplay;
using hw::test::Sketch;

namespace {

// Goes through the same JSON a level file holds. If it can't be read, the test is marked failed
// and goes on with an empty level, so the empty optional is never dereferenced.
RoomMap MapOf(const std::vector<std::string>& rows) {
    auto level = FromJsonText<LevelData>(Sketch(rows, {}), "sketch");
    EXPECT_TRUE(level.has_value());
    return RoomMap(level.value_or(LevelData{}));
}

// Rows from the Up side down; 'S' marks the start, 'G' the goal (both floor).
struct Case {
    const char* what;
    std::vector<std::string> rows;
    bool boots;
    bool breakBoxes;
    // Counts the moves, not the cells: the start is left out, so walking from x = 0 to x = 10
    // takes 10.
    int steps;  // -1: no way
    bool jumps;
};

// Turns the row index into z, which grows towards the Up side: in three rows, an 'S' at the start
// of the first is (0, 2). A missing character gives (-1, -1).
GridPoint Find(const std::vector<std::string>& rows, char c) {
    const int h = static_cast<int>(rows.size());
    for (int z = 0; z < h; ++z)
        for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(z)].size()); ++x)
            if (rows[static_cast<size_t>(z)][static_cast<size_t>(x)] == c) return {x, h - 1 - z};
    return {-1, -1};
}

}  // namespace

TEST(RoomMap, PathsOverTheCells) {
    // A diagonal is one step, and so is a jump over a hole, though it covers two cells. In "no
    // corner cut" the blocks at (1, 2) and (1, 1) forbid the diagonal from (0, 1) to (1, 0), which
    // leaves two steps down and two right.
    const std::vector<Case> cases = {
        {"a straight walk", {"...........", "S.........G", "..........."}, false, false, 10, false},
        {"diagonals where both sides are free", {"S..", "...", "..G"}, false, false, 2, false},
        {"no corner cut past a block", {"S#.", ".#.", "..G"}, false, false, 4, false},
        {"round a wall", {"S#G", ".#.", "..."}, false, false, 6, false},
        {"a hole stops a walk", {"SxG"}, false, false, -1, false},
        {"the boots jump one hole", {"SxG"}, true, false, 1, true},
        {"not two holes", {"SxxG"}, true, false, -1, false},
        {"a box is in the way", {"SbG"}, false, false, -1, false},
        {"a weapon breaks it", {"SbG"}, false, true, 2, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = c.rows;
        const GridPoint start = Find(rows, 'S'), goal = Find(rows, 'G');
        // The marks must go once both points are found, because Sketch reads 'S' as a bomb shop.
        for (auto& row : rows)
            for (char& ch : row)
                if (ch == 'S' || ch == 'G') ch = '.';
        RoomMap map = MapOf(rows);
        auto path = map.Path(start, [&](GridPoint p) { return p == goal; }, c.boots, c.breakBoxes);
        if (c.steps < 0) {
            EXPECT_FALSE(path.has_value()) << c.what;
            continue;
        }
        ASSERT_TRUE(path.has_value()) << c.what;
        EXPECT_EQ(static_cast<int>(path->size()), c.steps) << c.what;
        ASSERT_FALSE(path->empty()) << c.what;
        EXPECT_EQ(path->back().cell, goal) << c.what;
        bool jumped = false;
        for (const PathStep& step : *path) jumped = jumped || step.jump;
        EXPECT_EQ(jumped, c.jumps) << c.what;
    }
}

TEST(RoomMap, ABoxIsBrokenOnlyWhereThereIsNoWayRound) {
    // Breaking boxes is allowed here, and straight through the box at (2, 1) takes 4 steps. The
    // way round by the lower row, with a diagonal at each end, takes 4 as well, so length alone
    // would not settle it.
    RoomMap map = MapOf({"..b..", "....."});
    auto path = map.Path({0, 1}, [](GridPoint p) { return p == GridPoint{4, 1}; }, false, true);
    ASSERT_TRUE(path.has_value());
    for (const PathStep& step : *path) EXPECT_NE(step.cell, (GridPoint{2, 1}));
}

TEST(RoomMap, CellsAndPositionsAgreeAndOutsideIsTheNearestCell) {
    RoomMap map = MapOf({"...........", "...........", "...........", "...........", "...........",
                         "...........", "..........."});
    EXPECT_EQ(map.CellOf(map.CenterOf({3, 4})), (GridPoint{3, 4}));
    // An 11 by 7 room is centred on the origin, so cell (5, 3) lies at x = 0, z = 0.
    EXPECT_FLOAT_EQ(map.CenterOf({5, 3}).x, 0.0f);
    EXPECT_FLOAT_EQ(map.CenterOf({5, 3}).z, 0.0f);
    EXPECT_EQ(map.CellOf({0, 0, -4.5f}), (GridPoint{5, 0})) << "a doorway belongs to the cell before it";
    // Each axis is clamped on its own: x = 9 gives column 10 and z = 9 gives row 6.
    EXPECT_EQ(map.CellOf({9, 0, 9}), (GridPoint{10, 6}));
}

TEST(RoomMap, AShotFliesOverHolesButNotThroughBlocksOrBoxes) {
    // Cells 0, 2, 4 and 6 are floor, with a hole, a block and a box between them in turn, so each
    // shot below crosses one obstacle.
    RoomMap map = MapOf({".x.#.b."});
    auto at = [&](int x) { return map.CenterOf({x, 0}); };
    EXPECT_TRUE(map.ClearShot(at(0), at(2)));
    EXPECT_FALSE(map.ClearShot(at(2), at(4)));
    EXPECT_FALSE(map.ClearShot(at(4), at(6)));
    EXPECT_FALSE(map.StraightWay(at(0), at(2), 0.3f)) << "walking is not flying";
}
