/*
 * Works the level editor as a user would, with keys and grid clicks, and checks the selection, the
 * level data, the objects shown and the files saved. A key changes the selected type, the rotation
 * or a level setting; a click then writes the selection into a cell, and the builder shows it in
 * the scene. Saving turns the grid into JSON, and opening with a room number goes the other way.
 * Tests run a frame before looking at shown objects, while cell data is read directly after a
 * click.
 */
#include "game/editor/LevelEditorController.h"

#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/editor/LevelClickableGrid.h"
#include "game/level/LevelObjects.h"
#include "tests/game/editor/EditorFixture.h"

namespace hw::editor {
namespace {

using T = LevelObjectType;
using List = LevelEditorController::ArrayObjectsType;

using LevelEditorControllerTest = EditorFixture;

// Searching backwards from position 0 can match only at the start of the line. The lines come back
// in logging order, so a whole cycle can be compared at once.
std::vector<std::string> LinesStartingWith(const test::LogRecorder& log, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : log.Infos())
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

// An object that is still in the scene but switched off is not counted.
int ActiveObjectsNamed(Scene& scene, const std::string& name) {
    int count = 0;
    for (auto& object : scene.Objects()) count += object->Name() == name && object->ActiveInHierarchy() ? 1 : 0;
    return count;
}

TEST(LevelEditorLists, HoldTheirEntriesAndOnlyTypesThatCellsCanHold) {
    // The lengths are fixed here, so adding or removing an entry in a list means changing its
    // number too. The empty Buttons list passes through the inner loop without a step.
    const std::pair<List, size_t> lengths[] = {{List::Default, 38},      {List::Storehouse, 2}, {List::Hall, 2},
                                               {List::Garden, 3},        {List::Boxes, 1},      {List::Enemies, 17},
                                               {List::Puzzles, 13},      {List::Chests, 13},    {List::ShootingRange, 8},
                                               {List::FloorCubes, 11},   {List::FloorPuzzleCubes, 10},
                                               {List::Buttons, 0}};
    for (auto [list, length] : lengths) {
        const auto& objects = LevelEditorController::ObjectsOf(list);
        EXPECT_EQ(objects.size(), length) << LevelEditorController::ArrayObjectsTypeName(list);
        for (size_t i = 0; i < objects.size(); ++i) {
            // The first default entry is None, which has no template to ask for.
            if (list == List::Default && i == 0) continue;  // the eraser
            EXPECT_TRUE(LevelObjects::GetTemplate(objects[i]))
                << LevelEditorController::ArrayObjectsTypeName(list) << " entry " << i << ": "
                << LevelObjectTypeName(objects[i]) << " can't stand on a cell";
        }
    }
    EXPECT_EQ(LevelEditorController::ObjectsOf(List::Default)[0], T::None);
    EXPECT_EQ(LevelEditorController::ObjectsOf(List::Default)[1], T::FloorHole);
    // FloorHole is in the default list twice, at 1 and 8, so a type alone does not tell the
    // position in the list.
    EXPECT_EQ(LevelEditorController::ObjectsOf(List::Default)[8], T::FloorHole);
    for (T chest : LevelEditorController::ObjectsOf(List::Chests)) EXPECT_TRUE(LevelCell::IsChest(chest));
    EXPECT_EQ(LevelEditorController::ObjectsOf(List::FloorCubes).back(), T::FloorCube11);
    EXPECT_EQ(LevelEditorController::ObjectsOf(List::FloorPuzzleCubes).back(), T::FloorPuzzleCube10);
}

TEST_F(LevelEditorControllerTest, KeysStepThroughTheListsFromTheSecondEntryAndChoosingResetsTheRotation) {
    struct Case {
        std::vector<std::string> keys;
        T selected;
        List list;
        int rotation = 0;
    };
    // The editor starts with LowBlock selected but its list position at 0. X therefore steps to
    // entry 1, FloorHole, and Z steps back round to entry 37, the last of 38. Three presses of N
    // visit Garden entries 1, 2 and 0. Switching lists puts the position back to 0 before the
    // step, so a list's first press gives its second entry, if it has one.
    const Case cases[] = {
        {{}, T::LowBlock, List::Default},
        {{"C"}, T::ShelfWide, List::Storehouse},
        {{"C", "C"}, T::Shelf, List::Storehouse},
        {{"X"}, T::FloorHole, List::Default},
        {{"Z"}, T::ActivatableFloorHidden2, List::Default},
        {{"Z", "X"}, T::None, List::Default},                 // back round the end to the eraser
        {{"B", "B"}, T::Box, List::Boxes},                    // one entry: always it
        {{"E", "E", "C"}, T::ShelfWide, List::Storehouse},     // a new list starts over
        {{"E", "E", "X"}, T::FloorHole, List::Default},
        {{"N", "N", "N"}, T::TreeSmall, List::Garden},        // wraps
        {{"V"}, T::Hologram, List::Hall},
        {{"M"}, T::LevelButton2, List::Puzzles},
        {{"Q"}, T::ChestSword3, List::Chests},
        {{"Y"}, T::ShootingRangeTargetSpawner1, List::ShootingRange},
        {{"L"}, T::FloorCube2, List::FloorCubes},
        {{"C", "R", "R"}, T::ShelfWide, List::Storehouse, 180},
        {{"C", "R", "C"}, T::Shelf, List::Storehouse, 0},
        {{"X", "R", "0"}, T::None, List::Default, 0},          // the eraser leaves the list alone
        {{"X", "0", "X"}, T::LowBlock, List::Default},
        {{"X", "0", "R"}, T::None, List::Default, 90},
    };
    for (const Case& c : cases) {
        // A fresh editor for each row, so no selection, list or rotation is carried over from the
        // row before.
        Open();
        std::string keys;
        for (const std::string& key : c.keys) {
            Press(key);
            keys += key + " ";
        }
        EXPECT_EQ(Editor().SelectedCell(), c.selected) << keys << LevelObjectTypeName(Editor().SelectedCell());
        EXPECT_EQ(Editor().CurrentList(), c.list) << keys;
        EXPECT_EQ(Editor().Rotation(), c.rotation) << keys;
    }

    Open();
    Press("C");
    EXPECT_TRUE(Logged("Object = ShelfWide"));
    Input& input = _runtime->Service<Input>();
    // Shift goes down without a frame of its own and stays down through the press of L, so both
    // are held when the editor looks at L.
    input.ScriptKeyDown("Left Shift");
    Press("L");
    input.ScriptKeyUp("Left Shift");
    Frames(1);
    EXPECT_EQ(Editor().SelectedCell(), T::FloorPuzzleCube2);
    EXPECT_EQ(Editor().CurrentList(), List::FloorPuzzleCubes);
}

TEST_F(LevelEditorControllerTest, OnlyTheFirstKeyDownInAFrameActs) {
    Open();
    Input& input = _runtime->Service<Input>();
    // T is pressed first but C still wins, so the editor's own checking order decides. T is
    // dropped and not kept for the next frame, which leaves the theme at None.
    input.ScriptKeyDown("T");  // later in the order than C
    input.ScriptKeyDown("C");
    Frames(1);
    EXPECT_EQ(Editor().SelectedCell(), T::ShelfWide);
    EXPECT_EQ(Editor().Level().theme, LevelTheme::None);
}

TEST_F(LevelEditorControllerTest, RotationThemeSizeTypeAndHiddenObjectsCycleAndSayWhereTheyAre) {
    Open();
    // Each key is pressed exactly once round its cycle, so the last line logged names the starting
    // value again.
    Press("R", 4);
    Press("T", 6);
    Press("U", 4);
    Press("H", 2);
    EXPECT_EQ(LinesStartingWith(_log, "Rotation = "),
              (std::vector<std::string>{"Rotation = 90", "Rotation = 180", "Rotation = 270", "Rotation = 0"}));
    EXPECT_EQ(LinesStartingWith(_log, "Theme = "),
              (std::vector<std::string>{"Theme = Storehouse", "Theme = Hall", "Theme = Garden", "Theme = ShootingRange",
                                        "Theme = FinalBossDungeon", "Theme = None"}));
    EXPECT_EQ(LinesStartingWith(_log, "Level size type = "),
              (std::vector<std::string>{"Level size type = HightA", "Level size type = WideA", "Level size type = WideB",
                                        "Level size type = Default"}));
    EXPECT_EQ(LinesStartingWith(_log, "Hide objects = "),
              (std::vector<std::string>{"Hide objects = True", "Hide objects = False"}));
    EXPECT_EQ(Editor().Level().theme, LevelTheme::None);
    EXPECT_EQ(Editor().Level().SizeType, LevelSizeType::Default);
}

TEST_F(LevelEditorControllerTest, UnknownSizeAndThemeFromAFileAreShownAndTheSizeTypeKeyLeavesTheSizeAlone) {
    // A single cell at width 1 makes a valid one-by-one level, so the file loads in spite of a
    // theme and size type that have no name.
    WriteLevel("40", R"({"cells":[{"type":1,"rotation":0}],"doors":[],"width":1,"theme":9,"SizeType":5})");
    Open(40);
    Press("U");
    EXPECT_EQ(static_cast<int>(Editor().Level().SizeType), 5);
    // A value without a name is logged as its number.
    EXPECT_TRUE(Logged("Level size type = 5"));
    Press("T");
    EXPECT_EQ(Editor().Level().theme, LevelTheme::None);  // past the last theme
}

TEST_F(LevelEditorControllerTest, ADoorPressedEightTimesGoesThroughEveryStatusAndIsRemoved) {
    Open();
    // A door has seven statuses, so the eighth press takes it away instead of starting over at
    // Opened.
    Press("Up", 8);
    EXPECT_EQ(LinesStartingWith(_log, "Up("),
              (std::vector<std::string>{"Up(Opened), ", "Up(EnemiesLocked), ", "Up(RoomLocked), ", "Up(LockedSilver), ",
                                        "Up(BombLocked), ", "Up(LockedGold), ", "Up(Hidden), "}));
    EXPECT_TRUE(Editor().Level().doors.empty());
    EXPECT_TRUE(Logged(""));  // the eighth press lists no door

    Press("Down");
    // Four presses take Left through Opened, EnemiesLocked and RoomLocked to LockedSilver.
    Press("Left", 4);
    // With the single press before, this makes eight for Down, which removes it.
    Press("Down", 7);  // Down goes; Left keeps its place in the list
    EXPECT_TRUE(Logged("Down(Opened), Left(LockedSilver), "));
    ASSERT_EQ(Editor().Level().doors.size(), 1u);
    EXPECT_EQ(Editor().Level().doors[0], LevelDoor(Direction::Left, DoorStatus::LockedSilver));
    // A new door goes to the end, so the list follows the order of adding and not that of the
    // directions.
    Press("Right");
    EXPECT_TRUE(Logged("Left(LockedSilver), Right(Opened), "));
}

TEST_F(LevelEditorControllerTest, ClicksPlaceReplaceAndEraseAndOnlyTheSecondObjectShows) {
    Open();
    // The position is in grid units and is rounded down, so 2.5 and 3.5 mean cell (2, 3).
    Editor().GridClicked({2.5f, 3.5f});  // LowBlock, selected at start
    Frames(1);
    ASSERT_TRUE(Builder().ShownAt({2, 3}));
    EXPECT_EQ(Builder().ShownAt({2, 3})->Name(), "LowBlock");
    EXPECT_TRUE(Logged("Position = 2 3"));

    Press("B");
    // The turn comes after choosing Box, because choosing a type sets the rotation back to 0.
    Press("R");
    // Another point in the same cell: the box replaces the block instead of standing beside it.
    Editor().GridClicked({2.1f, 3.9f});
    Frames(1);
    EXPECT_EQ(ActiveObjectsNamed(scene(), "LowBlock"), 0);
    EXPECT_EQ(ActiveObjectsNamed(scene(), "Box"), 1);
    EXPECT_EQ(Editor().Cells().At({2, 3}), (LevelCell{T::Box, 90}));
    GameObject* box = Builder().ShownAt({2, 3});
    ASSERT_TRUE(box);
    // Where the game puts cell (2, 3) of an 11 by 7 room, turned by the cell's rotation.
    EXPECT_NEAR(box->transform().Position().x, -3.0f, 1e-4f);
    // The 11 by 7 room is centred on the origin, so column 2 lies at 2 - 5 = -3 and row 3 at 3 - 3
    // = 0.
    EXPECT_NEAR(box->transform().Position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(box->transform().Yaw(), 90.0f, 1e-3f);

    Press("0");
    Editor().GridClicked({2.5f, 3.5f});
    Frames(1);
    EXPECT_EQ(Builder().ShownAt({2, 3}), nullptr);
    EXPECT_EQ(ActiveObjectsNamed(scene(), "Box"), 0);
    // Choosing the eraser also reset the rotation, so nothing of the 90 degrees remains and the
    // cell equals a default one.
    EXPECT_EQ(Editor().Cells().At({2, 3}), LevelCell{});
}

TEST_F(LevelEditorControllerTest, ACellCornerBelongsToItsCellAndClicksOutsideTheGridAreIgnored) {
    Open();
    Editor().GridClicked({3.0f, 4.0f});
    EXPECT_EQ(Editor().Cells().At({3, 4}).type, T::LowBlock);
    // Barely left of the line, 2.999 still rounds down to column 2.
    Editor().GridClicked({2.999f, 4.0f});
    EXPECT_EQ(Editor().Cells().At({2, 4}).type, T::LowBlock);

    // Just left of and below the grid: outside, not in its first column or row.
    for (Vec2 outside : {Vec2{-0.5f, 2.5f}, Vec2{2.5f, -0.01f}, Vec2{11.0f, 0.5f}, Vec2{0.5f, 7.2f}})
        Editor().GridClicked(outside);
    // Rounding down gives -1 for -0.5, where cutting off the fraction would give 0 and change the
    // first column. The position is logged even though the click is ignored.
    EXPECT_TRUE(Logged("Position = -1 2"));
    EXPECT_TRUE(Logged("Position = 2 -1"));
    // Goes over the whole grid to show that none of the four outside clicks landed in some other
    // cell.
    for (int x = 0; x < 11; ++x)
        for (int y = 0; y < 7; ++y)
            if (!(x == 3 && y == 4) && !(x == 2 && y == 4)) {
                EXPECT_EQ(Editor().Cells().At({x, y}), LevelCell{}) << x << ", " << y;
            }
}

TEST_F(LevelEditorControllerTest, SavedLevelHoldsEveryCellColumnAfterColumnWithTheFileKeysInOrder) {
    Open();
    Press("B");
    Editor().GridClicked({1.5f, 0.5f});
    Press("R");
    Editor().GridClicked({10.5f, 6.5f});
    Press("Up");
    Press("T");
    ASSERT_TRUE(Editor().Save());

    // Save writes to the file "new", whatever the level holds.
    const std::string text = ReadLevelText("new");
    EXPECT_TRUE(Logged(text));  // the JSON is written to the log too
    EXPECT_EQ(text.find('\n'), std::string::npos);  // compact
    auto level = ReadLevel("new");
    std::vector<std::string> keys;
    for (auto& [key, value] : level.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"cells", "doors", "width", "hideActiveObjects", "theme", "SizeType"}));
    // 11 columns of 7 cells, with empty ones written out too.
    ASSERT_EQ(level["cells"].size(), 77u);
    // The index is column times height plus row: (1, 0) is at 1 * 7 + 0 = 7, and the last cell,
    // (10, 6), at 10 * 7 + 6 = 76.
    EXPECT_EQ(level["cells"][7], nlohmann::ordered_json::parse(R"({"type":10,"rotation":0})"));
    EXPECT_EQ(level["cells"][76], nlohmann::ordered_json::parse(R"({"type":10,"rotation":90})"));
    // Index 1 is cell (0, 1), the second in the first column. It was not clicked and is stored as
    // type 0.
    EXPECT_EQ(level["cells"][1], nlohmann::ordered_json::parse(R"({"type":0,"rotation":0})"));
    EXPECT_EQ(level["doors"], nlohmann::ordered_json::parse(R"([{"direction":1,"status":0}])"));
    EXPECT_EQ(level["width"], 11);
    EXPECT_EQ(level["hideActiveObjects"], false);
    EXPECT_EQ(level["theme"], 1);
    EXPECT_EQ(level["SizeType"], 0);

    // Read back by the game's own loader, the grid is the one drawn.
    std::optional<LevelData> read = FromJsonText<LevelData>(text, "saved level");
    ASSERT_TRUE(read);
    LevelCellGrid grid = LevelCellGrid::FromLevel(*read);
    EXPECT_EQ(grid.At({1, 0}), (LevelCell{T::Box, 0}));
    EXPECT_EQ(grid.At({10, 6}), (LevelCell{T::Box, 90}));
}

TEST_F(LevelEditorControllerTest, ASaveThatCannotBeWrittenSaysSoAndTheLevelStays) {
    Open();
    // With a plain file in the folder's place, no level file can be created below it.
    std::filesystem::remove_all(LevelsDir());
    std::ofstream(LevelsDir()) << "a file where the folder should be";
    Editor().GridClicked({4.5f, 4.5f});
    EXPECT_FALSE(Editor().Save());
    EXPECT_TRUE(LoggedError("Could not save"));
    EXPECT_NE(Editor().Message().find("Could not save"), std::string::npos);
    // The failed save leaves the grid as it was, so the work can still be saved later.
    EXPECT_EQ(Editor().Cells().At({4, 4}).type, T::LowBlock);
}

TEST_F(LevelEditorControllerTest, ALoadedLevelOfAnotherWidthIsShownButTheSceneKeepsItsOwnSize) {
    LevelData level;
    level.width = 5;
    level.cells.assign(16, LevelCell{});  // 5 by 3, and one surplus cell
    level.cells[0] = {T::Box, 0};
    // With 3 cells to a column, cell (1, 2) is at index 1 * 3 + 2 = 5.
    level.cells[1 * 3 + 2] = {T::LowBlock, 270};  // (1, 2)
    // Holds a box so that a wrongly accepted surplus cell would show up as a second one below.
    level.cells[15] = {T::Box, 0};
    level.doors = {{Direction::Right, DoorStatus::BombLocked}};
    level.SizeType = LevelSizeType::WideA;
    WriteLevel("89", ToJsonText(level));
    Open(89);

    EXPECT_TRUE(Logged("Start building level #89"));
    EXPECT_EQ(Editor().RoomNumber(), 89);
    EXPECT_EQ(Editor().Cells().Width(), 5);
    EXPECT_EQ(Editor().Cells().Height(), 3);
    EXPECT_EQ(scene().Find("PlaneRoom")->transform().LocalScale(), (Vec3{1.1f, 1, 0.7f}));
    // Still half of an 11 by 7 room, although the loaded grid is 5 by 3; the clickable grid starts
    // half a cell further out, at the cells' edges.
    EXPECT_EQ(Builder().StartPosition, (Vec2{-5, -3}));
    EXPECT_EQ(scene().FindObjectOfType<LevelClickableGrid>()->Offset, (Vec2{-5.5f, -3.5f}));

    GameObject* block = Builder().ShownAt({1, 2});
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Name(), "LowBlock");
    // The offsets are the scene's, not the smaller grid's: 1 - 5 = -4 and 2 - 3 = -1.
    EXPECT_NEAR(block->transform().Position().x, -4.0f, 1e-4f);
    EXPECT_NEAR(block->transform().Position().z, -1.0f, 1e-4f);
    EXPECT_EQ(Builder().ShownAt({1, 1}), nullptr);  // None shows nothing
    EXPECT_EQ(ActiveObjectsNamed(scene(), "Box"), 1);  // the surplus cell is no cell

    // Cell (6, 1) would fit the scene's 11 columns but not the level's 5, and the level decides.
    Editor().GridClicked({6.5f, 1.5f});  // beyond the loaded grid
    ASSERT_TRUE(Editor().Save());
    auto saved = ReadLevel("new");
    EXPECT_EQ(saved["width"], 5);
    // 5 by 3 cells are written, so the surplus one is gone after a save.
    EXPECT_EQ(saved["cells"].size(), 15u);
    EXPECT_EQ(saved["SizeType"], 10);
    EXPECT_EQ(saved["doors"], nlohmann::ordered_json::parse(R"([{"direction":2,"status":4}])"));
}

TEST_F(LevelEditorControllerTest, ALevelFileThatCannotBeReadAtStartIsLoggedAndTheEditorGoesOnWithAnEmptyLevel) {
    // Each entry fails at a different stage, from a missing file to one cell that cannot fill a
    // row of 11.
    const std::pair<const char*, const char*> files[] = {
        {"no file", nullptr},
        {"not JSON", "{\"cells\": [ {\"type\": 1"},
        {"not an object", "[1, 2, 3]"},
        {"no width", "{}"},
        {"less than a row", R"({"cells":[{"type":1,"rotation":0}],"width":11})"},
    };
    for (auto [what, text] : files) {
        // Clears away the file of the previous case; when there is none, this does nothing.
        std::filesystem::remove(LevelsDir() / "88.json");
        if (text) WriteLevel("88", text);
        Open(88);
        EXPECT_FALSE(_log.Errors().empty()) << what;
        EXPECT_NE(Editor().Message().find("editing an empty level"), std::string::npos) << what;
        EXPECT_EQ(Editor().Cells().Width(), 11) << what;
        EXPECT_EQ(Editor().Cells().Height(), 7) << what;
        EXPECT_EQ(Editor().Level().width, 11) << what;
        // The failed room's number is not kept, so the empty level does not pass for room 88.
        EXPECT_EQ(Editor().RoomNumber(), 0) << what;
        EXPECT_EQ(ActiveObjectsNamed(scene(), "LowBlock"), 0) << what;
        Editor().GridClicked({0.5f, 0.5f});  // and it edits on
        Frames(1);
        EXPECT_EQ(ActiveObjectsNamed(scene(), "LowBlock"), 1) << what;
        // Emptied so that the error check of the next case cannot be met by an error from this
        // one.
        _log.Lines.clear();
    }
}

TEST_F(LevelEditorControllerTest, SaveAsRoomTakesDigitsOnlyAndOnlyTheNumbersOfTheWorldsRooms) {
    Open();
    Press("B");
    Editor().GridClicked({0.5f, 0.5f});
    Press(LevelEditorController::SaveAsRoomKey);
    ASSERT_TRUE(Editor().Prompting());
    // Outside the prompt this key chooses the eraser. The prompt takes the keys for itself, so Box
    // stays selected.
    Type("0");  // no leading zero, and not the eraser either
    EXPECT_EQ(Editor().PromptDigits(), "");
    EXPECT_EQ(Editor().SelectedCell(), T::Box);
    Press("T");  // not a digit: ignored
    EXPECT_EQ(Editor().Level().theme, LevelTheme::None);
    Type("36");
    Press("Return");
    // A refused number writes no file and leaves the prompt open for another try.
    EXPECT_TRUE(LoggedError("Room 36 is not a room of the world"));
    EXPECT_FALSE(std::filesystem::exists(LevelsDir() / "36.json"));
    EXPECT_TRUE(Editor().Prompting());
    Type("1044");  // three digits at most
    // The refusal cleared the digits, so typing starts over: 1, 0 and 4 are taken and the second 4
    // is dropped.
    EXPECT_EQ(Editor().PromptDigits(), "104");
    // Two steps back turn 104 into 1, and the keypad's 9 then makes it 19.
    Press("Backspace", 2);
    Press("Keypad 9");  // the keypad's digits type too
    Press("Return");
    EXPECT_FALSE(Editor().Prompting());
    EXPECT_EQ(Editor().RoomNumber(), 19);
    EXPECT_TRUE(std::filesystem::exists(LevelsDir() / "19.json"));

    // The prompt can be used again after a save, and the editor then takes on the newer room
    // number.
    Press(LevelEditorController::SaveAsRoomKey);
    Type("89");
    Press("Return");
    EXPECT_EQ(Editor().RoomNumber(), 89);
    auto saved = ReadLevel("89");
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["cells"][0]["type"], 10);
    EXPECT_FALSE(std::filesystem::exists(LevelsDir() / "new.json"));  // S and F2 write each their own

    Press(LevelEditorController::SaveAsRoomKey);
    Type("7");
    // Escape drops the typed number and closes the prompt, so room 7 gets no file.
    Press("Escape");
    EXPECT_FALSE(Editor().Prompting());
    EXPECT_FALSE(std::filesystem::exists(LevelsDir() / "7.json"));
}

}  // namespace
}  // namespace hw::editor
