/*
 * Pins down the level records: the numbering of object types with their names and templates, the
 * predicates that group types, the mapping between cell indices, grid points and world positions,
 * and the JSON form and loading of a level. Predicates are run over a whole range of values and
 * compared with an exact list, so a value too many fails as surely as a missing one. The loader
 * tests read numbered sample levels from a folder that the fixture sets as an override, and watch
 * the log for what the loading reports.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/level/LevelData.h"
#include "game/level/LevelLoader.h"
#include "game/level/LevelObjectSets.h"
#include "game/level/LevelObjects.h"
#include "game/platform/Resources.h"
#include "tests/support/TestSupport.h"

namespace hw {
namespace {

using T = LevelObjectType;

// Casts without a range check, so tests can also pass numbers that no enumerator has, such as -1
// or 139.
T Type(int value) { return static_cast<T>(value); }

// Collects the values a predicate accepts, in ascending order. With 139 types it probes -2 to 141,
// so a predicate that wrongly accepts a number just outside the enum shows up in the list.
template <class Predicate> std::vector<int> Members(Predicate predicate) {
    std::vector<int> members;
    for (int value = -2; value < LevelObjectTypeCount + 3; ++value)
        if (predicate(Type(value))) members.push_back(value);
    return members;
}

TEST(LevelObjectTypeTest, NamesAreTheValueNames) {
    // Levels store types as numbers, so a shifted enum would turn stored objects into others; 112
    // and 113 tie two neighbouring names to their values. A number without an enumerator reads as
    // its decimal digits.
    const std::pair<T, const char*> cases[] = {
        {T::None, "None"},
        {T::EnemyMelee, "EnemyMelee"},
        {T::LevelButtonOnHighBlock, "LevelButtonOnHighBlock"},
        {T::FloorPuzzleCube10, "FloorPuzzleCube10"},
        {T::FloorCube10, "FloorCube10"},
        {T::InfoTerminalHintGoBack, "InfoTerminalHintGoBack"},
        {Type(112), "FloorPuzzleCube10"},
        {Type(113), "FloorCube10"},
        {Type(139), "139"},
        {Type(-1), "-1"},
    };
    for (auto [type, name] : cases) EXPECT_EQ(LevelObjectTypeName(type), name);

    // A set drops repeats, so 139 entries mean that no two types share a name.
    std::set<std::string> names;
    for (int value = 0; value < LevelObjectTypeCount; ++value) names.insert(LevelObjectTypeName(Type(value)));
    EXPECT_EQ(names.size(), 139u);
    EXPECT_EQ(names.count(""), 0u);
}

TEST(LevelObjectsTest, TemplatesAreNamedAfterTheirTypeExceptTheEighteenWithout) {
    EXPECT_EQ(LevelObjects::GetTemplate(T::InfoTerminalHintGoBack), "InfoTerminalHintGoBack");
    EXPECT_EQ(LevelObjects::GetTemplate(T::LowBlock), "LowBlock");
    EXPECT_EQ(LevelObjects::GetTemplate(T::EnemyMelee), "EnemyMelee");
    // The first six are real types without a template, the last three lie outside the enum; both
    // kinds give an empty optional.
    for (T none : {T::None, T::Bed, T::HiddenDoor, T::ChestHeartSupportDeveloper2, T::Bomb, T::GoldKey, Type(139),
                   Type(-5), Type(100000)})
        EXPECT_FALSE(LevelObjects::GetTemplate(none).has_value()) << static_cast<int>(none);

    // The range test drops the probed values outside the enum, which have no template either and
    // would otherwise join the list.
    const std::vector<int> without = Members([](T type) { return !LevelObjects::GetTemplate(type).has_value() &&
                                                                   static_cast<int>(type) >= 0 &&
                                                                   static_cast<int>(type) < LevelObjectTypeCount; });
    EXPECT_EQ(without, (std::vector<int>{0, 19, 30, 36, 38, 42, 47, 53, 61, 69, 87, 89, 115, 116, 117, 126, 136, 137}));
    // No range filter here: IsWithoutTemplate itself must refuse values outside the enum, although
    // GetTemplate finds nothing for them.
    EXPECT_EQ(Members(IsWithoutTemplate), without);
}

TEST(LevelObjectSetsTest, EachSetHoldsExactlyItsMembers) {
    EXPECT_EQ(Members(LevelCell::IsChest), (std::vector<int>{11, 12, 26, 37, 43, 44, 60, 70, 71, 79, 80, 88, 125}));
    EXPECT_EQ(Members(IsHiddenActiveButton), (std::vector<int>{5, 31, 32}));
    // 112, FloorPuzzleCube10, is the last puzzle cell. Its neighbour 113, FloorCube10, is not one,
    // but stands in the no-floor list below, which also holds every puzzle cell.
    EXPECT_EQ(Members(IsPuzzleCell),
              (std::vector<int>{21, 81, 82, 83, 92, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112}));
    EXPECT_EQ(Members(IsCellDontNeedFloor),
              (std::vector<int>{8,   21,  23,  28,  81,  82,  83,  85,  92,  94,  95,  96,  97,  98,  99,  100,
                                101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 131, 132}));
}

TEST(LevelGridTest, ColumnsRunFromZZeroUpwards) {
    LevelGrid grid(11, 77);
    EXPECT_EQ(grid.Width(), 11);
    EXPECT_EQ(grid.Height(), 7);
    // An index runs up z first and moves on to the next x after a full column: index = x * height
    // + z. With a height of 77 / 11 = 7, index 40 = 5 * 7 + 5 is {5, 5} and 76 = 10 * 7 + 6 is the
    // last cell.
    const std::pair<int, GridPoint> cases[] = {{0, {0, 0}}, {6, {0, 6}}, {7, {1, 0}}, {76, {10, 6}}, {40, {5, 5}}};
    for (auto [index, cell] : cases) {
        EXPECT_EQ(grid.CellOf(index), cell) << index;
        EXPECT_EQ(grid.IndexOf(cell), index) << index;
    }
    for (int index = 0; index < grid.CellCount(); ++index) EXPECT_EQ(grid.IndexOf(grid.CellOf(index)), index);

    // Cells are one unit apart and the grid is centred on the origin, so a centre is x - (width -
    // 1) / 2 and z - (height - 1) / 2: -5 and -3 for the first cell of 11 by 7.
    EXPECT_EQ(grid.CellCentre({0, 0}), (Vec3{-5, 0, -3}));
    EXPECT_EQ(grid.CellCentre({10, 6}), (Vec3{5, 0, 3}));
    EXPECT_EQ(grid.CellCentre({5, 3}), (Vec3{0, 0, 0}));
    // An even size has no middle cell, so the centres fall on halves: 22 columns start at -21 / 2
    // = -10.5, and 14 rows end at 13 - 6.5 = 6.5.
    EXPECT_EQ(LevelGrid(22, 154).CellCentre({0, 0}), (Vec3{-10.5f, 0, -3}));
    EXPECT_EQ(LevelGrid(11, 154).CellCentre({0, 13}), (Vec3{-5, 0, 6.5f}));

    EXPECT_TRUE(grid.Contains({10, 6}));
    EXPECT_FALSE(grid.Contains({11, 0}));
    // {0, 7} would compute to index 7, which is the real cell {1, 0}. A check of the index alone
    // is therefore not enough; each axis needs its own bound.
    EXPECT_FALSE(grid.Contains({0, 7}));
    EXPECT_FALSE(grid.Contains({-1, 3}));
}

TEST(LevelGridTest, SurplusCellsAndEmptyWidthsAreNotPartOfTheGrid) {
    struct Case {
        int width;
        std::size_t cells;
        int w, h;
    };
    // The height is the cell count divided by the width, rounded down: 80 cells at width 11 make 7
    // rows with 3 cells over, and 10 cells make none. A width of zero or less counts as 0 and
    // gives an empty grid, with no division by it.
    const Case cases[] = {{11, 80, 11, 7}, {11, 10, 11, 0}, {3, 7, 3, 2}, {0, 77, 0, 0}, {-4, 77, 0, 0}, {5, 0, 5, 0}};
    for (const Case& c : cases) {
        LevelGrid grid(c.width, c.cells);
        EXPECT_EQ(grid.Width(), c.w) << c.width << " " << c.cells;
        EXPECT_EQ(grid.Height(), c.h) << c.width << " " << c.cells;
        EXPECT_EQ(grid.CellCount(), c.w * c.h);
        EXPECT_EQ(grid.Contains({0, 0}), c.h > 0);
    }

    LevelData level;
    level.width = 11;
    level.cells.assign(80, LevelCell{T::Box, 0});
    // {10, 6} is index 10 * 7 + 6 = 76. {10, 7} would compute to 77, which exists among the 80
    // stored cells but is surplus, so it has to read as a default cell.
    level.cells[76] = {T::Teleport, 90};
    EXPECT_EQ(level.CellAt({10, 6}), (LevelCell{T::Teleport, 90}));
    EXPECT_EQ(level.CellAt({10, 7}), LevelCell{});
    // The grid follows the current width, so setting it to 0 hides the cells although all 80 are
    // still stored.
    level.width = 0;
    EXPECT_EQ(level.CellAt({0, 0}), LevelCell{});
}

TEST(LevelDataTest, FirstDoorOfASideCounts) {
    LevelData level;
    // Up is listed twice; the lookup must return the earlier LockedSilver entry and pass over the
    // later Hidden one.
    level.doors = {{Direction::Up, DoorStatus::LockedSilver}, {Direction::Left, DoorStatus::Opened},
                   {Direction::Up, DoorStatus::Hidden}};
    EXPECT_EQ(level.DoorOn(Direction::Up), (LevelDoor{Direction::Up, DoorStatus::LockedSilver}));
    EXPECT_EQ(level.DoorOn(Direction::Left), (LevelDoor{Direction::Left, DoorStatus::Opened}));
    EXPECT_FALSE(level.DoorOn(Direction::Down).has_value());
}

TEST(LevelDataTest, WritesItsKeysInOrderAndReadsThemBack) {
    LevelData level;
    level.cells = {{T::LowBlock, 90}, {}};
    level.doors = {{Direction::Right, DoorStatus::BombLocked}};
    level.width = 1;
    level.hideActiveObjects = true;
    level.theme = LevelTheme::FinalBossDungeon;
    level.SizeType = LevelSizeType::WideA;
    const std::string text = ToJsonText(level);
    // Enums are written as numbers. The empty second cell is written in full too, since a cell's
    // place in the list decides its place in the grid.
    EXPECT_EQ(text, R"({"cells":[{"type":1,"rotation":90},{"type":0,"rotation":0}],"doors":[{"direction":2,"status":4}],)"
                    R"("width":1,"hideActiveObjects":true,"theme":5,"SizeType":10})");

    auto back = FromJsonText<LevelData>(text, "level");
    ASSERT_TRUE(back.has_value());
    // Cells and doors are compared directly, the remaining fields through the text, which must
    // come out the same when written again.
    EXPECT_EQ(back->cells, level.cells);
    EXPECT_EQ(back->doors, level.doors);
    EXPECT_EQ(ToJsonText(*back), text);
}

// Points the levels folder at the sample files while a test runs. The override is shared by the
// whole process, so TearDown resets it, or later tests would read the samples as well. The
// recorder is a member and so exists before SetUp and throughout the test.
class LevelLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetLevelsOverride(HATCHWORKS_TEST_DATA "/levels"); }
    void TearDown() override { Resources::SetLevelsOverride(""); }
    test::LogRecorder _log;
};

TEST_F(LevelLoaderTest, ReadsALevelFileByNumberOrName) {
    std::optional<LevelData> level = LevelLoader::Load(901);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->cells.size(), 77u);
    EXPECT_EQ(level->width, 11);
    EXPECT_TRUE(level->hideActiveObjects);
    EXPECT_EQ(level->theme, LevelTheme::Garden);
    EXPECT_EQ(level->SizeType, LevelSizeType::WideB);
    // With 77 cells at width 11 these are the indices 0, 6, 7 and 76, which shows that the file
    // lists its cells up z first.
    EXPECT_EQ(level->CellAt({0, 0}), (LevelCell{T::ChestSword, 90}));
    EXPECT_EQ(level->CellAt({0, 6}), (LevelCell{T::FloorHole, 0}));
    EXPECT_EQ(level->CellAt({1, 0}), (LevelCell{T::Box, 180}));
    EXPECT_EQ(level->CellAt({10, 6}), (LevelCell{T::Teleport, 270}));
    EXPECT_EQ(level->DoorOn(Direction::Up)->status, DoorStatus::LockedSilver);

    // The number and the text must lead to the same file; the JSON of both results stands in for a
    // field by field comparison.
    std::optional<LevelData> byName = LevelLoader::Load("901");
    ASSERT_TRUE(byName.has_value());
    EXPECT_EQ(ToJsonText(*byName), ToJsonText(*level));
    EXPECT_TRUE(_log.Errors().empty());
}

TEST_F(LevelLoaderTest, MissingKeysAndWrongTypesKeepTheDefaults) {
    std::optional<LevelData> level = LevelLoader::Load(903);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->width, 3);
    EXPECT_EQ(level->theme, LevelTheme::None);
    EXPECT_EQ(level->SizeType, LevelSizeType::Default);
    EXPECT_FALSE(level->hideActiveObjects);
    EXPECT_TRUE(level->doors.empty());
    // Height 2 at width 3 means at least six cells, of which {2, 1} is index 2 * 2 + 1 = 5.
    EXPECT_EQ(level->Grid().Height(), 2);
    EXPECT_EQ(level->CellAt({0, 0}), (LevelCell{T::LowBlock, 0}));
    EXPECT_EQ(level->CellAt({0, 1}), (LevelCell{T::None, 90}));
    EXPECT_EQ(level->CellAt({2, 1}), (LevelCell{T::SilverKey, 0}));
}

TEST_F(LevelLoaderTest, MissingLevelIsNoneQuietlyAndABrokenOneIsLogged) {
    EXPECT_FALSE(LevelLoader::Load(904).has_value());
    EXPECT_FALSE(LevelLoader::Load("nothing-here").has_value());
    // Looks at all lines and not just the errors: asking for a level that does not exist must
    // leave the log untouched.
    EXPECT_TRUE(_log.Lines.empty());

    // A broken file gives the same empty result as a missing one, so the logged error that names
    // the level is what tells the two apart.
    EXPECT_FALSE(LevelLoader::Load(902).has_value());
    ASSERT_EQ(_log.Errors().size(), 1u);
    EXPECT_NE(_log.Errors()[0].find("level 902"), std::string::npos) << _log.Errors()[0];
}

TEST_F(LevelLoaderTest, LevelWithoutWidthLoadsEmptyAndSaysWhy) {
    std::optional<LevelData> level = LevelLoader::Load(905);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->Grid().CellCount(), 0);
    // The load succeeds with an empty grid, and the message accounts for the two stored cells.
    // Comparing the whole list also proves that nothing else was reported as an error.
    EXPECT_EQ(_log.Errors(), (std::vector<std::string>{
                                 "Can't read level 905 as it is: width 0 leaves its 2 cells without a row; they are not used"}));
}

}  // namespace
}  // namespace hw
