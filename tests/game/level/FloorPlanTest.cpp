/*
 * Pins down how a room's cells decide its floor. A scan counts the cells that need a floor of
 * their own and chooses between one ready-made quad and separate pieces; for the quad a cell maps
 * to a plate number and name, and for pieces the holes around a cell choose the shape and its
 * rotation. The tests build small grids in memory and call FloorPlan directly, so no scene or
 * runtime is needed. Most expectations are exact values, and a change to a rule shows up as a
 * changed number.
 */
#include "game/level/FloorPlan.h"

#include <gtest/gtest.h>

namespace hw {
namespace {

using T = LevelObjectType;

// Makes a grid with the listed cells at rotation 0; the rest keep what a new grid holds.
LevelCellGrid Room(std::initializer_list<std::pair<GridPoint, T>> cells, int w = 11, int h = 7) {
    LevelCellGrid grid(w, h);
    for (auto [at, type] : cells) grid.Set(at, {type, 0});
    return grid;
}

TEST(FloorPlanScan, QuadUpToFiveOwnFloorCellsPiecesFromSix) {
    LevelCellGrid five = Room({{{0, 0}, T::FloorHole}, {{0, 1}, T::FloorHole}, {{1, 0}, T::FloorButton},
                               {{2, 3}, T::FloorCube1}, {{10, 6}, T::FloorHole}});
    // Buttons and cubes of the floor count like holes: three holes, one FloorButton and one
    // FloorCube1 make 5, the highest count that still gives the quad.
    EXPECT_EQ(FloorPlan::Scan(five, false).counter, 5);
    EXPECT_EQ(FloorPlan::Scan(five, false).Mode(), FloorMode::Quad);

    LevelCellGrid six = five;
    six.Set({5, 5}, {T::FloorHole, 0});
    EXPECT_EQ(FloorPlan::Scan(six, false).Mode(), FloorMode::Pieces);
    EXPECT_FALSE(FloorPlan::Scan(six, false).puzzleRoom);

    EXPECT_EQ(FloorPlan::Scan(Room({}), false).counter, 0);
}

TEST(FloorPlanScan, ActiveCellsCountOnlyWhenTheLevelHidesThem) {
    LevelCellGrid grid = Room({{{0, 0}, T::ChestSword}, {{1, 0}, T::LevelButton1}, {{2, 0}, T::LevelButton2},
                               {{3, 0}, T::LevelButton3}, {{4, 0}, T::ChestGoldKey}, {{5, 0}, T::ChestMoney50},
                               {{6, 0}, T::LevelButtonOnHighBlock}});
    EXPECT_EQ(FloorPlan::Scan(grid, false).counter, 0);
    // All seven listed cells count once the level hides them, which is past the limit of five.
    EXPECT_EQ(FloorPlan::Scan(grid, true).Mode(), FloorMode::Pieces);
    // The support room's chests are not chests of the hiding rule.
    EXPECT_FALSE(FloorPlan::IsActiveCell({T::ChestHeartSupportDeveloper1, 0}, true));
    EXPECT_TRUE(FloorPlan::IsActiveCell({T::ChestHeart, 0}, true));
}

TEST(FloorPlanScan, PuzzleCellCountsOnlyBeforeTheSixthOwnFloorCell) {
    // Scan order is column by column: (0, 0..6), then (1, 0..6), ...
    LevelCellGrid early = Room({{{0, 0}, T::FloorHole}, {{3, 2}, T::PuzzleBall}, {{9, 0}, T::FloorHole}});
    FloorScan scan = FloorPlan::Scan(early, false);
    EXPECT_TRUE(scan.puzzleRoom);
    // The puzzle cell replaces the count with a fixed value instead of adding to it. That is why
    // two holes are enough for pieces here, and why the hole at (9, 0), scanned later, changes
    // nothing.
    EXPECT_EQ(scan.counter, FloorPlan::PuzzleRoomCounter);
    EXPECT_EQ(scan.Mode(), FloorMode::Pieces);

    // Column 0 brings the count to five and (1, 0) makes it six, so the scan has already decided
    // when it would come to the ball at (1, 1).
    LevelCellGrid late = Room({{{0, 0}, T::FloorHole}, {{0, 1}, T::FloorHole}, {{0, 2}, T::FloorHole},
                               {{0, 3}, T::FloorHole}, {{0, 4}, T::FloorHole}, {{1, 0}, T::FloorHole},
                               {{1, 1}, T::PuzzleBall}});
    scan = FloorPlan::Scan(late, false);
    EXPECT_FALSE(scan.puzzleRoom);
    EXPECT_EQ(scan.Mode(), FloorMode::Pieces);

    // The same ball one column earlier, before the sixth hole, wins.
    LevelCellGrid before = late;
    // Cell (0, 5) is reached after five holes and before the sixth at (1, 0). It holds a different
    // puzzle type from the ball, which shows that the rule is not tied to one type.
    before.Set({0, 5}, {T::PuzzleActivatableColumnActive, 0});
    EXPECT_TRUE(FloorPlan::Scan(before, false).puzzleRoom);
}

TEST(FloorPlanPlates, NumbersAndNamesFollowTheQuad) {
    // Plates are numbered from the top row down, (6 - y) * row length + x: cell (0, 0) gives 6 *
    // 11 + 0 = 66 and (10, 6) gives 0 + 10 = 10.
    EXPECT_EQ(FloorPlan::PlateNumber({0, 0}), 66);
    EXPECT_EQ(FloorPlan::PlateNumber({10, 6}), 10);
    EXPECT_EQ(FloorPlan::PlateNumber({0, 6}), 0);
    EXPECT_EQ(FloorPlan::PlateNumber({10, 0}), 76);
    // The double-width quad numbers its 22-plate rows the same way.
    EXPECT_EQ(FloorPlan::QuadRowLength(LevelSizeType::WideA), 22);
    EXPECT_EQ(FloorPlan::QuadRowLength(LevelSizeType::WideB), 22);
    EXPECT_EQ(FloorPlan::QuadRowLength(LevelSizeType::HightA), 11);
    EXPECT_EQ(FloorPlan::PlateNumber({0, 6}, 22), 0);
    // With rows of 22 the same rule gives 6 * 22 + 21 = 153.
    EXPECT_EQ(FloorPlan::PlateNumber({21, 0}, 22), 153);
    EXPECT_EQ(FloorPlan::PlateNumber({11, 0}, 22), 143);
    // The name has a fixed 0 and then the number padded to two digits, so 7 becomes 007 but 153
    // becomes 0153. Padding to three digits would miss the plates from 100 up.
    EXPECT_EQ(FloorPlan::PlateName(153), "plate_floor.0153");
    EXPECT_EQ(FloorPlan::PlateName(66), "plate_floor.066");
    EXPECT_EQ(FloorPlan::PlateName(0), "plate_floor.000");
    EXPECT_EQ(FloorPlan::PlateName(7), "plate_floor.007");
}

TEST(FloorPlanPieces, NeighbouringHolesChooseThePiece) {
    struct Case {
        bool n, s, e, w;
        FloorPiece piece;
    };
    // All sixteen combinations are listed, and they are not symmetric. A single hole to the east
    // or west gives FloorCube3, one to the north or south gives plain floor; of the four corners
    // only south with east gets FloorCube2. Do not fill in the others by analogy.
    const Case cases[] = {
        {true, true, true, true, {T::FloorCube4, 0}},   {true, true, false, true, {T::FloorCube7, 0}},
        {true, true, true, false, {T::FloorCube7, 180}}, {true, true, false, false, {T::FloorCube6, 0}},
        {false, true, true, true, {T::FloorCube7, 270}}, {true, false, true, true, {T::FloorCube7, 90}},
        {false, false, true, true, {T::FloorCube6, 90}}, {false, false, true, false, {T::FloorCube3, 90}},
        {false, true, true, false, {T::FloorCube2, 90}}, {false, false, false, true, {T::FloorCube3, 270}},
        {false, false, false, false, {T::Floor, 0}},     {true, false, true, false, {T::Floor, 0}},
        {true, false, false, true, {T::Floor, 0}},       {false, true, false, true, {T::Floor, 0}},
        {true, false, false, false, {T::Floor, 0}},      {false, true, false, false, {T::Floor, 0}},
    };
    // Three unrelated centre types must give the same piece, since only the neighbours choose it.
    for (T centre : {T::LevelButton1, T::TreeSmall, T::Turret}) {
        for (const Case& c : cases) {
            LevelCellGrid grid = Room({{{5, 3}, centre}});
            // North is y + 1 and east is x + 1, the same directions as in the grid's coordinates.
            if (c.n) grid.Set({5, 4}, {T::FloorHole, 0});
            if (c.s) grid.Set({5, 2}, {T::FloorHole, 0});
            if (c.e) grid.Set({6, 3}, {T::FloorHole, 0});
            if (c.w) grid.Set({4, 3}, {T::FloorHole, 0});
            EXPECT_EQ(FloorPlan::PieceFor(grid, {5, 3}), c.piece)
                << "N" << c.n << " S" << c.s << " E" << c.e << " W" << c.w << " on " << int(centre);
        }
    }
}

TEST(FloorPlanPieces, OtherCellsAndTheGridEdgeGivePlainFloor) {
    LevelCellGrid grid = Room({{{5, 3}, T::LowBlock}, {{5, 4}, T::FloorHole}, {{6, 3}, T::FloorHole},
                               {{0, 0}, T::Turret}, {{1, 0}, T::FloorHole}});
    EXPECT_EQ(FloorPlan::PieceFor(grid, {5, 3}), (FloorPiece{T::Floor, 0}));
    EXPECT_EQ(FloorPlan::PieceFor(grid, {7, 1}), (FloorPiece{T::Floor, 0}));
    // At the corner only E is inside the grid and open.
    EXPECT_EQ(FloorPlan::PieceFor(grid, {0, 0}), (FloorPiece{T::FloorCube3, 90}));
}

}  // namespace
}  // namespace hw
