#include "game/builders/GameMapJSONBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/platform/AppServices.h"
#include "game/platform/Resources.h"
#include "tests/support/TestSupport.h"

namespace hw {
namespace {

// A level set written for the case: only the doors, the theme and the size type matter here.
class GameMapJSONBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(assets.Path() / "Resources" / "Levels");
        Resources::SetAssetsRoot(assets.Path().string());
        Resources::SetLevelsOverride("");
    }
    void TearDown() override { Resources::SetAssetsRoot(HATCHWORKS_SOURCE_ASSETS); }

    void Level(int number, int sizeType, int theme, std::initializer_list<int> doors) {
        std::string list;
        for (int door : doors) list += (list.empty() ? "" : ",") + std::string(R"({"direction":)") + std::to_string(door) + R"(,"status":0})";
        std::ofstream(assets / ("Resources/Levels/" + std::to_string(number) + ".json"))
            << R"({"cells":[],"doors":[)" << list << R"(],"width":11,"theme":)" << theme << R"(,"SizeType":)" << sizeType << "}";
    }

    test::TempFolder assets;
};

TEST_F(GameMapJSONBuilderTest, EachSizeTypeMarksItsCellsAndMissingRoomsStayZero) {
    Level(88, 0, 1, {1, 8});   // (3, 0), index 24: a standard room, doors up and left
    Level(58, 1, 2, {1});      // (9, 3), index 75: tall, its lower half on 9001 at (9, 2)
    Level(35, 10, 3, {8, 2});  // (10, 5), index 85: wide A, its right half on 9004 at (11, 5)
    Level(4, 11, 1, {1, 4});   // (3, 7), index 31: wide B, its right half on 9004 at (4, 7)
    Level(50, 7, 2, {1, 2});   // (1, 3), index 11: a size type the map does not know
    const GameMap map = GameMapJSONBuilder::Make();
    using D = Direction;
    struct Cell {
        int index;
        D transitions, emptySides;
        LevelTheme theme;
    };
    for (const Cell& c : std::initializer_list<Cell>{
             {24, D::Up | D::Left, D::None, LevelTheme::Storehouse},
             {75, D::None, D::Down, LevelTheme::Hall},
             {74, D::Down, D::Up, LevelTheme::Hall},
             {85, D::Left, D::Right, LevelTheme::Garden},
             {93, D::Right, D::Left, LevelTheme::Garden},
             {31, D::Down, D::Right, LevelTheme::Storehouse},
             {39, D::Up, D::Left, LevelTheme::Storehouse},
             {11, D::None, D::None, LevelTheme::Hall},
             {15, D::None, D::None, LevelTheme::None},  // room 2 has no file
             {23, D::None, D::None, LevelTheme::None},  // nor has its right half, 9004
         }) {
        EXPECT_EQ(map.transitions[c.index], c.transitions) << c.index;
        EXPECT_EQ(map.emptySides[c.index], c.emptySides) << c.index;
        EXPECT_EQ(map.themes[c.index], c.theme) << c.index;
    }
    int marked = 0;
    for (int i = 0; i < GameMap::CellCount; ++i) marked += map.themes[i] != LevelTheme::None ? 1 : 0;
    EXPECT_EQ(marked, 8) << "nothing else is filled";
}

TEST_F(GameMapJSONBuilderTest, BuildWritesTheRecordUnderTheDataFolderAndLogsIt) {
    Level(88, 0, 1, {2});
    test::LogRecorder log;
    ASSERT_TRUE(GameMapJSONBuilder::Build());
    EXPECT_EQ(GameMapJSONBuilder::FilePath(), AppServices::DataFolder() + "/Resources/gamemap.json");
    auto text = AppServices::ReadTextFile(GameMapJSONBuilder::FilePath());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->rfind(R"({"transitions":[)", 0), 0u);
    EXPECT_NE(text->find(R"("emptySides":[)"), std::string::npos);
    EXPECT_EQ(log.Infos().front(), *text);
    auto read = FromJsonText<GameMap>(*Resources::Load("gamemap"), "gamemap");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->transitions[24], Direction::Right) << "the game reads what the builder wrote";
}

}  // namespace
}  // namespace hw
