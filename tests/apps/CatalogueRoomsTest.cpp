// Every type of the catalogue in a real room: rooms that together hold every type with a
// template at least once, each played for some seconds by the real game without a window,
// with nothing logged as an error and every object standing in the room at the end.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunGame.h"

using hw::test::GameRun;
using hw::test::GameRunner;

namespace {

// One entry of a room's list. Nothing checks the position: x must be 0 to 10 and z 0 to 6, or 0 to
// 13 in a tall room, and no two cells of a room may share a place, because LevelFile lets the
// later one overwrite the earlier.
struct Cell {
    // The rotation goes into the level file unchanged; the lists use 0, 90 and 180.
    int type, x, z, rotation = 0;
    // Its name, as the object is called in the scene.
    std::string name;
};

// The lists in Rooms() fill this struct and Cell by position, so a field added or moved here
// shifts the meaning of every entry there.
struct Room {
    // Used only to name the room in a failure message.
    std::string what;
    // Between them the rooms use the themes 0 to 5, so dropping a room can also drop the only run
    // of its theme.
    int theme = 0;
    // LevelFile makes 14 rows for the value 1 alone; any other value is written to the file as it
    // is but gets 7 rows.
    int sizeType = 0;  // 1: two cells high (11 by 14)
    // The one room that sets this holds no type that the other rooms lack; it is there for the
    // flag, not for the count of types.
    bool hideActiveObjects = false;
    std::vector<Cell> cells;
};

// The types never built from a cell (the catalogue's set without template).
const std::set<int> c_WithoutTemplate{0, 19, 30, 36, 38, 42, 47, 53, 61, 69, 87, 89, 115, 116, 117, 126, 136, 137};

// Both tests read these lists. Each room has a SpawnPoint (type 22), and the cells of type 8 have
// an empty name, which leaves them out of the search for objects at the end of a run.
std::vector<Room> Rooms() {
    return {
        {"scenery",
         1,
         0,
         false,
         {{1, 0, 6, 0, "LowBlock"}, {56, 1, 6, 0, "LowBlockWide"}, {40, 4, 6, 0, "BlockCenter"}, {55, 5, 6, 0, "BlockSide"},
          {54, 6, 6, 90, "BlockCorner"}, {41, 8, 6, 0, "Stairs"}, {10, 10, 6, 0, "Box"}, {24, 0, 4, 0, "Shelf"},
          {59, 2, 4, 0, "ShelfWide"}, {13, 5, 4, 0, "Cola"}, {63, 7, 4, 0, "Hologram"}, {52, 9, 4, 0, "TreeSmall"},
          {57, 1, 2, 0, "Grass"}, {58, 3, 2, 0, "GrassWide"}, {7, 6, 2, 0, "Floor"}, {3, 8, 2, 0, "SilverKey"},
          {91, 10, 2, 0, "BoxWithHealth"}, {25, 0, 0, 0, "Heal"}, {22, 5, 0, 0, "SpawnPoint"}}},
        {"usable objects",
         2,
         0,
         false,
         {{11, 0, 6, 0, "ChestSword"},         {12, 1, 6, 0, "ChestPistol"},      {26, 2, 6, 0, "ChestSilverKey"},
          {37, 3, 6, 0, "ChestHeart"},         {43, 4, 6, 0, "ChestMoney50"},     {44, 5, 6, 0, "ChestMoney100"},
          {60, 6, 6, 0, "ChestPersonalMap"},   {70, 7, 6, 0, "ChestPistol3"},     {71, 8, 6, 0, "ChestSword3"},
          {79, 9, 6, 0, "ChestPersonalTeleportRecipe"}, {80, 10, 6, 0, "ChestRocketBoots"},
          {88, 0, 5, 0, "ChestBackpackRecipe"}, {125, 10, 5, 0, "ChestGoldKey"},
          {17, 0, 3, 0, "MedicineShop"},       {29, 0, 2, 0, "BombShop"},         {121, 0, 1, 0, "HeartsShop"},
          {135, 0, 0, 0, "FishFeedShop"},      {39, 1, 0, 0, "Teleport"},         {77, 2, 0, 0, "MapTable"},
          {62, 3, 0, 0, "Workbench"},          {72, 10, 4, 0, "InfoTerminal1"},   {73, 10, 3, 0, "InfoTerminal2"},
          {74, 10, 2, 0, "InfoTerminal3"},     {75, 10, 1, 0, "InfoTerminal4"},   {90, 10, 0, 0, "InfoTerminal5"},
          {124, 9, 0, 0, "InfoTerminal6"},     {138, 8, 0, 0, "InfoTerminalHintGoBack"},
          {86, 7, 0, 0, "InfoTerminalRateUs"}, {127, 1, 2, 0, "InfoTerminalWeaponColorChangerMain"},
          {128, 1, 3, 0, "InfoTerminalWeaponColorChanger1"}, {129, 9, 2, 0, "InfoTerminalWeaponColorChanger2"},
          {130, 9, 3, 0, "InfoTerminalWeaponColorChanger3"}, {93, 6, 0, 0, "FinalBossComputer"},
          // The pool lies in the three rows in front of the feeder, two cells to either side.
          {118, 5, 5, 0, "Aquarium"},          {22, 5, 1, 0, "SpawnPoint"}}},
        {"fighters",
         5,
         0,
         false,
         {{2, 1, 5, 0, "EnemyMelee"}, {18, 2, 5, 0, "EnemySaw"}, {20, 3, 5, 0, "EnemyMoveLineAndShot"},
          {45, 4, 5, 0, "EnemyMeleeJump"}, {46, 5, 5, 0, "EnemyFlying"}, {14, 6, 5, 0, "Turret"}, {15, 7, 5, 180, "Laser"},
          {4, 8, 5, 0, "Boss1"}, {16, 9, 5, 0, "Boss2"}, {48, 1, 3, 0, "Boss3"}, {49, 3, 3, 0, "Boss4"}, {50, 7, 3, 0, "Boss5"},
          {51, 9, 3, 0, "Boss6"}, {78, 1, 1, 0, "Boss7"}, {84, 9, 1, 0, "BossFinal"}, {85, 3, 1, 0, "HiddenTurret"},
          {22, 5, 1, 0, "SpawnPoint"}}},
        // Eleven cells with their own floor: the room is laid piece by piece over a lower ground.
        {"floor cubes",
         3,
         0,
         false,
         {{8, 0, 0, 0, ""},  {8, 1, 0, 0, ""},  {8, 2, 0, 0, ""},  {8, 3, 0, 0, ""},  {94, 0, 2, 0, "FloorCube1"},
          {95, 1, 2, 0, "FloorCube2"},  {96, 2, 2, 0, "FloorCube3"},  {97, 3, 2, 0, "FloorCube4"},
          {98, 4, 2, 0, "FloorCube5"},  {99, 5, 2, 90, "FloorCube6"}, {100, 6, 2, 0, "FloorCube7"},
          {101, 7, 2, 0, "FloorCube8"}, {102, 8, 2, 0, "FloorCube9"}, {113, 9, 2, 0, "FloorCube10"},
          {114, 10, 2, 0, "FloorCube11"}, {8, 7, 5, 0, ""}, {52, 8, 5, 0, "TreeSmall"}, {8, 9, 5, 0, ""},
          {8, 8, 6, 0, ""}, {22, 5, 4, 0, "SpawnPoint"}}},
        {"ball puzzle",
         0,
         0,
         false,
         {{21, 1, 3, 0, "PuzzleBall"}, {23, 8, 3, 0, "FloorButton"}, {81, 5, 5, 0, "PuzzleActivatableColumnActive"},
          {82, 5, 3, 0, "PuzzleActivatableColumnDisabled"}, {83, 10, 6, 0, "LevelButtonUnhided"},
          {92, 3, 3, 0, "PuzzleFloor"}, {103, 0, 0, 0, "FloorPuzzleCube1"}, {104, 1, 0, 0, "FloorPuzzleCube2"},
          {105, 2, 0, 0, "FloorPuzzleCube3"}, {106, 3, 0, 0, "FloorPuzzleCube4"}, {107, 4, 0, 0, "FloorPuzzleCube5"},
          {108, 6, 0, 0, "FloorPuzzleCube6"}, {109, 7, 0, 0, "FloorPuzzleCube7"}, {110, 8, 0, 0, "FloorPuzzleCube8"},
          {111, 9, 0, 0, "FloorPuzzleCube9"}, {112, 10, 0, 0, "FloorPuzzleCube10"}, {22, 5, 1, 0, "SpawnPoint"}}},
        {"mechanisms",
         0,
         0,
         false,
         {{5, 0, 6, 0, "LevelButton1"}, {31, 1, 6, 0, "LevelButton2"}, {32, 2, 6, 0, "LevelButton3"},
          {76, 3, 6, 0, "LevelButtonOnHighBlock"}, {6, 5, 5, 0, "LiftHorizontal"}, {28, 8, 5, 0, "BridgeHorizontal"},
          {27, 1, 3, 0, "ElectricGenerator"}, {120, 3, 3, 0, "ElectricGeneratorWithoutTerminal"},
          {33, 6, 3, 0, "LogicMachine1"}, {34, 7, 3, 0, "LogicMachine2"}, {35, 8, 3, 0, "LogicMachine3"},
          {119, 10, 3, 0, "TutorialDoorOpener"}, {9, 1, 1, 0, "ActivatableFloor"}, {123, 2, 1, 0, "ActivatableFloorPuzzle"},
          {131, 8, 1, 0, "ActivatableFloorHidden1"}, {132, 9, 1, 0, "ActivatableFloorHidden2"},
          {22, 5, 1, 0, "SpawnPoint"}}},
        {"shooting range",
         4,
         1,
         false,
         {{64, 2, 1, 0, "ShootingRangeTerminal"}, {68, 5, 3, 0, "ShootingRangeTable"}, {133, 4, 3, 0, "ShootingRangeTableShort"},
          {65, 6, 7, 180, "ShootingRangeTargetSpawner1"}, {66, 6, 8, 180, "ShootingRangeTargetSpawner2"},
          {67, 6, 9, 180, "ShootingRangeTargetSpawner3"}, {122, 5, 10, 0, "ShootingRangeEndArea"},
          {134, 9, 12, 0, "ShootingRangeTargetSpawnerShort"}, {22, 5, 2, 0, "SpawnPoint"}}},
        // Chests and level buttons under the hatches that open once the guard is gone.
        {"hidden active objects",
         3,
         0,
         true,
         {{11, 2, 5, 0, "ChestSword"}, {12, 8, 5, 0, "ChestPistol"}, {5, 4, 5, 0, "LevelButton1"}, {31, 6, 5, 0, "LevelButton2"},
          {32, 5, 6, 0, "LevelButton3"}, {2, 9, 2, 0, "EnemyMelee"}, {22, 5, 1, 0, "SpawnPoint"}}},
    };
}

// The level file of a room: 11 cells wide, 7 (or 14) high, column after column.
std::string LevelFile(const Room& room) {
    // The height also decides the place of every cell in the array, so it has to agree with the
    // SizeType written below.
    const int width = 11, height = room.sizeType == 1 ? 14 : 7;
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    // Every place is filled first, 77 or 154 of them, so a cell that no list names is still in the
    // file, as type 0.
    for (int i = 0; i < width * height; ++i) cells.push_back({{"type", 0}, {"rotation", 0}});
    // The index runs up a column before it moves to the next: x 5, z 1 is 5 * 7 + 1 = 36 in a low
    // room and 5 * 14 + 1 = 71 in a tall one. A z of 7 in a low room would land in the next column
    // at z 0 without any error.
    for (const Cell& cell : room.cells) cells[static_cast<size_t>(cell.x * height + cell.z)] = {{"type", cell.type}, {"rotation", cell.rotation}};
    nlohmann::ordered_json level{{"cells", cells},
                                 {"doors", nlohmann::ordered_json::array()},
                                 {"width", width},
                                 {"hideActiveObjects", room.hideActiveObjects},
                                 {"theme", room.theme},
                                 {"SizeType", room.sizeType}};
    return level.dump(1);
}

}  // namespace

// Needs no run of the game: it compares the lists with the set of types without a template, so
// that the test below cannot pass while leaving a type out.
TEST(CatalogueRooms, TheRoomsHoldEveryTypeWithATemplate) {
    std::set<int> placed;
    for (const Room& room : Rooms())
        for (const Cell& cell : room.cells) placed.insert(cell.type);
    // 138 is the highest type in the lists; a type added above it goes unnoticed until this bound
    // is raised. Each count is 0 or 1, so a sum of 0 means that the type is neither placed nor
    // excused.
    for (int type = 0; type <= 138; ++type)
        EXPECT_NE(placed.count(type) + c_WithoutTemplate.count(type), 0u) << "type " << type << " is in no room";
    // The loop above accepts a type that is both placed and excused, with a sum of 2; this one
    // reports it.
    for (int type : c_WithoutTemplate) EXPECT_EQ(placed.count(type), 0u) << "type " << type << " has no template";
}

TEST(CatalogueRooms, EveryRoomPlaysForSecondsWithoutAnErrorAndKeepsWhatStandsInIt) {
    for (const Room& room : Rooms()) {
        SCOPED_TRACE(room.what);
        GameRunner runner;
        std::filesystem::create_directories(runner.Dir() / "levels");
        // The number in the file name belongs to the room-x and room-y of the prefs below: the log
        // is expected to name level 88 for room 3, 0, so the three change together. The player
        // data is a JSON text inside a JSON string, hence its escaped quotes.
        runner.Write("levels/88.json", LevelFile(room));
        // A hero who outlasts every boss in the room at once.
        const std::string prefs = R"({"room-x": 3, "room-y": 0, "player-data": "{\"Health\":999,\"MaxHealth\":999,)"
                                  R"(\"SwordType\":0,\"PistolType\":0,\"BombsType\":0,\"WeaponColor\":0}"})";
        GameRun run = runner.Run({"--scene", "GameScene", "--levels", (runner.Dir() / "levels").string(), "--prefs",
                                  runner.Write("prefs.json", prefs), "--seconds", "6"});
        // A failed assertion leaves the whole test, so the rooms after this one are not played;
        // the expectations below let the loop go on.
        ASSERT_EQ(run.status, 0) << run.output;
        const std::string log = run.Log();
        // Shows that the level written above was the one built; otherwise the checks that follow
        // would speak of some other room.
        EXPECT_NE(log.find("Start building level #88"), std::string::npos);
        // The message is put together only when the check fails. That matters, because without an
        // "ERROR" in the log find gives npos, and substr would throw on it.
        EXPECT_EQ(log.find("ERROR"), std::string::npos) << log.substr(log.find("ERROR"), 400);
        for (const Cell& cell : room.cells) {
            if (!cell.name.empty()) {
                // One object of that name is enough: neither its position nor the number of such
                // objects is compared, so a second cell with the same name in a room would add
                // nothing to the check.
                EXPECT_FALSE(run.Objects(cell.name).empty()) << cell.name << " is not in the room";
            }
        }
    }
}
