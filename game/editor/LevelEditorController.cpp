/*
 * Edits one room level in memory and ties together the keys, the clickable grid, the preview
 * builder and the level files. Start prepares an empty grid, then tries a session left by a
 * play-test, then the level to preload. After that each frame goes either to the room number
 * prompt or to the editing keys, so a typed digit does not also act as a command. Clicks change
 * _array and redraw one cell, while theme, doors and size type change _levelData directly. Edited
 * cells reach _levelData only through CollectCells, which must run before the level is written or
 * play-tested.
 */
#include "game/editor/LevelEditorController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/builders/LevelBuilderEditor.h"
#include "game/editor/LevelClickableGrid.h"
#include "game/editor/LevelEditorPlayTest.h"
#include "game/editor/WorldRooms.h"
#include "game/level/LevelNames.h"
#include "game/platform/AppServices.h"

namespace hw::editor {

namespace {
using T = LevelObjectType;
using List = LevelEditorController::ArrayObjectsType;

// FloorHole stands twice in the default list; None (entry 0) is the eraser.
const std::vector<T> c_DefaultObjects{
    T::None, T::FloorHole, T::LowBlock, T::LowBlockWide, T::BlockSide, T::BlockCorner, T::BlockCenter,
    T::LiftHorizontal, T::FloorHole, T::Heal, T::ElectricGenerator, T::ElectricGeneratorWithoutTerminal,
    T::BridgeHorizontal, T::BombShop, T::MedicineShop, T::HeartsShop, T::FishFeedShop, T::Teleport, T::Stairs,
    T::InfoTerminal1, T::InfoTerminal2, T::InfoTerminal3, T::InfoTerminal4, T::InfoTerminal5, T::InfoTerminal6,
    T::InfoTerminalHintGoBack, T::InfoTerminalWeaponColorChangerMain, T::InfoTerminalWeaponColorChanger1,
    T::InfoTerminalWeaponColorChanger2, T::InfoTerminalWeaponColorChanger3, T::InfoTerminalRateUs, T::Workbench,
    T::MapTable, T::Aquarium, T::TutorialDoorOpener, T::SpawnPoint, T::ActivatableFloorHidden1,
    T::ActivatableFloorHidden2};
const std::vector<T> c_StorehouseObjects{T::Shelf, T::ShelfWide};
const std::vector<T> c_HallObjects{T::Cola, T::Hologram};
const std::vector<T> c_GardenObjects{T::TreeSmall, T::Grass, T::GrassWide};
const std::vector<T> c_BoxObjects{T::Box};
const std::vector<T> c_Enemies{T::EnemyMelee, T::EnemyMoveLineAndShot, T::EnemySaw, T::EnemyMeleeJump, T::EnemyFlying,
                               T::Boss1, T::Boss2, T::Boss3, T::Boss4, T::Boss5, T::Boss6, T::Boss7, T::BossFinal,
                               T::FinalBossComputer, T::Turret, T::HiddenTurret, T::Laser};
const std::vector<T> c_PuzzleObjects{T::LevelButton1, T::LevelButton2, T::LevelButton3, T::LevelButtonUnhided,
                                     T::LevelButtonOnHighBlock, T::PuzzleBall, T::PuzzleFloor, T::FloorButton,
                                     T::LogicMachine1, T::LogicMachine2, T::LogicMachine3,
                                     T::PuzzleActivatableColumnActive, T::PuzzleActivatableColumnDisabled};
const std::vector<T> c_ChestObjects{T::ChestSword, T::ChestSword3, T::ChestPistol, T::ChestPistol3, T::ChestSilverKey,
                                    T::ChestGoldKey, T::ChestMoney50, T::ChestMoney100, T::ChestHeart,
                                    T::ChestPersonalMap, T::ChestPersonalTeleportRecipe, T::ChestRocketBoots,
                                    T::ChestBackpackRecipe};
const std::vector<T> c_ShootingRangeObjects{T::ShootingRangeTerminal, T::ShootingRangeTargetSpawner1,
                                            T::ShootingRangeTargetSpawner2, T::ShootingRangeTargetSpawner3,
                                            T::ShootingRangeTargetSpawnerShort, T::ShootingRangeTable,
                                            T::ShootingRangeTableShort, T::ShootingRangeEndArea};
const std::vector<T> c_FloorCubes{T::FloorCube1, T::FloorCube2, T::FloorCube3, T::FloorCube4,  T::FloorCube5, T::FloorCube6,
                                  T::FloorCube7, T::FloorCube8, T::FloorCube9, T::FloorCube10, T::FloorCube11};
const std::vector<T> c_FloorPuzzleCubes{T::FloorPuzzleCube1, T::FloorPuzzleCube2, T::FloorPuzzleCube3, T::FloorPuzzleCube4,
                                        T::FloorPuzzleCube5, T::FloorPuzzleCube6, T::FloorPuzzleCube7, T::FloorPuzzleCube8,
                                        T::FloorPuzzleCube9, T::FloorPuzzleCube10};
// Stands for a list without objects, so ObjectsOf can return a reference in that case too.
const std::vector<T> c_NoObjects;

// The limit also keeps a typed number at 999 or less, well inside the range of an int.
constexpr int MaxRoomDigits = 3;  // the highest room is 104

// The row index is the digit itself; the two columns are the key in the main row and the one on
// the keypad.
const char* const c_DigitKeys[10][2] = {{"0", "Keypad 0"}, {"1", "Keypad 1"}, {"2", "Keypad 2"}, {"3", "Keypad 3"},
                                        {"4", "Keypad 4"}, {"5", "Keypad 5"}, {"6", "Keypad 6"}, {"7", "Keypad 7"},
                                        {"8", "Keypad 8"}, {"9", "Keypad 9"}};

// A room's file is named by its number alone, so room 12 is "12.json" in the levels folder.
std::string LevelFilePath(const std::string& name) { return LevelEditorController::LevelsFolder() + "/" + name + ".json"; }
}  // namespace

const std::vector<LevelObjectType>& LevelEditorController::ObjectsOf(ArrayObjectsType list) {
    switch (list) {
        case List::Default: return c_DefaultObjects;
        case List::Storehouse: return c_StorehouseObjects;
        case List::Hall: return c_HallObjects;
        case List::Garden: return c_GardenObjects;
        case List::Boxes: return c_BoxObjects;
        case List::Enemies: return c_Enemies;
        case List::Puzzles: return c_PuzzleObjects;
        case List::Chests: return c_ChestObjects;
        case List::ShootingRange: return c_ShootingRangeObjects;
        case List::FloorCubes: return c_FloorCubes;
        case List::FloorPuzzleCubes: return c_FloorPuzzleCubes;
        case List::Buttons: break;
    }
    // Reached for Buttons, which has a name but no objects, and for a value outside the enum.
    // Callers must expect an empty list.
    return c_NoObjects;
}

std::string LevelEditorController::ArrayObjectsTypeName(ArrayObjectsType list) {
    switch (list) {
        case List::Default: return "Default";
        case List::Storehouse: return "Storehouse";
        case List::Hall: return "Hall";
        case List::Garden: return "Garden";
        case List::Buttons: return "Buttons";
        case List::Boxes: return "Boxes";
        case List::Enemies: return "Enemies";
        case List::Puzzles: return "Puzzles";
        case List::Chests: return "Chests";
        case List::ShootingRange: return "ShootingRange";
        case List::FloorCubes: return "FloorCubes";
        case List::FloorPuzzleCubes: return "FloorPuzzleCubes";
    }
    return std::to_string(static_cast<int>(list));
}

std::string LevelEditorController::LevelsFolder() { return AppServices::DataFolder() + "/Resources/Levels"; }
std::string LevelEditorController::NewLevelPath() { return LevelFilePath("new"); }

void LevelEditorController::SetPlaneRoomTransform(Transform* plane) {
    // The reference is to the plane's object, not its transform; Start goes back from the object
    // to the transform.
    _planeRoomTransform.Reset(plane ? &plane->gameObject() : nullptr);
}

void LevelEditorController::SetClickableGrid(LevelClickableGrid* grid) { _clickableGrid.Reset(grid); }
void LevelEditorController::SetBuilder(LevelBuilderEditor* builder) { _builder.Reset(builder); }

const std::string& LevelEditorController::PromptDigits() const {
    // Static because a reference is returned: a local string would be gone before the caller read
    // it. The reference to the typed digits is good only while the prompt stays open.
    static const std::string none;
    return _prompt ? _prompt->digits : none;
}

// --- start ---------------------------------------------------------------------------------

void LevelEditorController::Start() {
    const int width = _levelSize.x, height = _levelSize.y;
    // A tenth of the size in cells, so 20 cells give a scale of 2. That covers the grid with a
    // plane that is 10 units long at scale 1.
    if (GameObject* plane = _planeRoomTransform.Get())
        plane->transform().SetLocalScale({static_cast<float>(width) / 10.0f, 1, static_cast<float>(height) / 10.0f});
    _array = LevelCellGrid(width, height);
    _levelData = LevelData{};
    // Each side is raised to 0 before multiplying: a size of -2 by -3 gives no cells, where the
    // plain product would give 6 and a single negative side a huge unsigned count.
    _levelData.cells.assign(static_cast<size_t>(std::max(width, 0) * std::max(height, 0)), LevelCell{});
    _levelData.width = width;
    if (LevelClickableGrid* grid = _clickableGrid.Get()) {
        grid->ClickDelegate = [this](Vec2 position) { GridClicked(position); };
        // Centres the grid on the world origin. With a width of 10 the offset is -5, and since the
        // grid subtracts it, a click at world x -5 becomes 0, the left edge of column 0.
        grid->Offset = {-static_cast<float>(width) * 0.5f, -static_cast<float>(height) * 0.5f};
    }
    // The centre of the first cell, half a cell in from the grid's corner: -4.5 for a width of 10,
    // in the middle of the strip from -5 to -4 that clicks count as column 0.
    if (LevelBuilderEditor* builder = _builder.Get())
        builder->StartPosition = {0.5f - static_cast<float>(width) * 0.5f, 0.5f - static_cast<float>(height) * 0.5f};

    // Back from a play-test: the level and the selection as they were.
    if (std::optional<LevelEditorSession> session = LevelEditorPlayTest::TakeSession()) {
        // The selection is restored before the level is checked, so it survives even when UseLevel
        // refuses the level and Start goes on to the preload.
        _currentArrayObjectsType = session->list;
        _currentObjectNumberInArray = session->index;
        _selectedCell = session->selected;
        _currentObjectRotation = session->rotation;
        int room = session->roomNumber;
        if (UseLevel(std::move(session->level), room, "the play-test")) {
            // Comes after UseLevel so that it replaces the "Editing room" message set there.
            Tell("Back from play-testing room " + std::to_string(room));
            return;
        }
    }
    // 0 means that nothing is to be preloaded. A failed load falls through to the empty level.
    if (_levelNumberToPreload != 0 && Load(_levelNumberToPreload)) return;
    ShowEmptyLevel();
}

void LevelEditorController::ShowEmptyLevel() {
    // Only the preview needs clearing: Start has already made the data empty, and a refused load
    // leaves it untouched.
    if (LevelBuilderEditor* builder = _builder.Get()) builder->BuildClear(_levelSize);
}

// --- frame ---------------------------------------------------------------------------------

void LevelEditorController::Update() {
    if (_prompt)
        HandlePromptKeys();
    else
        HandleKeys();
}

void LevelEditorController::HandleKeys() {
    // One chain means one command per frame, and the earlier key wins: with S and R pressed in the
    // same frame the level is saved and the object is not turned.
    if (Input::GetKeyDown("S")) Save();
    else if (Input::GetKeyDown("R")) RotateObject();
    else if (Input::GetKeyDown("Z")) PreviousObject();
    else if (Input::GetKeyDown("X")) NextObject();
    else if (Input::GetKeyDown("C")) NextStorehouseObject();
    else if (Input::GetKeyDown("V")) NextHallObject();
    else if (Input::GetKeyDown("N")) NextGardenObject();
    else if (Input::GetKeyDown("B")) NextBoxObject();
    else if (Input::GetKeyDown("E")) NextEnemy();
    else if (Input::GetKeyDown("M")) NextPuzzleObject();
    else if (Input::GetKeyDown("Q")) NextChestObject();
    else if (Input::GetKeyDown("L")) {
        // Shift is read as held, while L must go down in this frame.
        if (Input::GetKey("Left Shift"))
            NextPuzzleFloorCubeObject();
        else
            NextFloorCubeObject();
    }
    else if (Input::GetKeyDown("T")) NextTheme();
    else if (Input::GetKeyDown("Y")) NextShootingRangeObject();
    else if (Input::GetKeyDown("H")) ToggleHideActiveObjects();
    else if (Input::GetKeyDown("0")) SelectEraser();
    else if (Input::GetKeyDown("Up")) AddOrRemoveDoor(Direction::Up);
    else if (Input::GetKeyDown("Right")) AddOrRemoveDoor(Direction::Right);
    else if (Input::GetKeyDown("Down")) AddOrRemoveDoor(Direction::Down);
    else if (Input::GetKeyDown("Left")) AddOrRemoveDoor(Direction::Left);
    else if (Input::GetKeyDown("U")) NextSizeType();
    else if (Input::GetKeyDown(SaveAsRoomKey)) OpenPrompt(RoomPromptPurpose::SaveAsRoom);
    else if (Input::GetKeyDown(PlayTestKey)) {
        // The room the level is known as, or the one the designer names now.
        if (_roomNumber != 0)
            PlayTest(_roomNumber);
        else
            OpenPrompt(RoomPromptPurpose::PlayTest);
    }
}

// --- the room number prompt ------------------------------------------------------------------

void LevelEditorController::OpenPrompt(RoomPromptPurpose purpose) {
    // Replaces the whole prompt, so digits from an earlier entry do not carry over.
    _prompt = RoomPrompt{purpose, {}};
    _message.clear();
    Log::Info(purpose == RoomPromptPurpose::SaveAsRoom ? "Save as room: type the number, then Enter"
                                                       : "Play-test as room: type the number, then Enter");
}

void LevelEditorController::HandlePromptKeys() {
    // Needs an open prompt, which Update has checked. Every key handled here returns at once, so
    // nothing touches the prompt after Escape or Enter has closed it.
    if (Input::GetKeyDown("Escape")) {
        _prompt.reset();
        Tell("Cancelled");
        return;
    }
    if (Input::GetKeyDown("Return") || Input::GetKeyDown("Keypad Enter")) {
        ConfirmPrompt();
        return;
    }
    if (Input::GetKeyDown("Backspace")) {
        if (!_prompt->digits.empty()) _prompt->digits.pop_back();
        return;
    }
    for (int digit = 0; digit < 10; ++digit) {
        if (!Input::GetKeyDown(c_DigitKeys[digit][0]) && !Input::GetKeyDown(c_DigitKeys[digit][1])) continue;
        // A leading zero and a fourth digit are dropped: 0 then 4 gives "4", and 1, 0, 4, 5 stays
        // "104".
        if (static_cast<int>(_prompt->digits.size()) < MaxRoomDigits && !(_prompt->digits.empty() && digit == 0))
            _prompt->digits += static_cast<char>('0' + digit);
        return;
    }
}

void LevelEditorController::ConfirmPrompt() {
    if (_prompt->digits.empty()) {
        // The prompt stays open, so the number can still be typed.
        Tell("Type a room number first", true);
        return;
    }
    // The digits are not empty, hold nothing but 0 to 9 and number three at most, so stoi has no
    // reason to throw.
    int number = std::stoi(_prompt->digits);
    if (!IsWorldRoom(number)) {
        Tell("Room " + std::to_string(number) + " is not a room of the world: rooms are 1 to 96 but 3, 5, 36 and 70, "
             "and 101 to 104", true);
        // A refused number is wiped but the prompt stays open for another try.
        _prompt->digits.clear();
        return;
    }
    // Copied out first, because the reset below destroys the prompt that holds it.
    RoomPromptPurpose purpose = _prompt->purpose;
    _prompt.reset();
    if (purpose == RoomPromptPurpose::SaveAsRoom)
        SaveAsRoom(number);
    else
        PlayTest(number);
}

// --- selection -------------------------------------------------------------------------------

void LevelEditorController::SelectObjectInArray(int number, const std::vector<LevelObjectType>& array) {
    // An index outside the list leaves the selected object and its rotation as they were.
    if (number < 0 || number >= static_cast<int>(array.size())) return;
    _currentObjectRotation = 0;
    _selectedCell = array[static_cast<size_t>(number)];
    Log::Info("Object = " + LevelObjectTypeName(_selectedCell));
}

void LevelEditorController::UpdateCurrentArrayObjectsType(ArrayObjectsType newObjectsType) {
    // Staying in the same list keeps the index, which is what lets repeated presses walk through
    // it.
    if (newObjectsType == _currentArrayObjectsType) return;
    _currentObjectNumberInArray = 0;
    _currentArrayObjectsType = newObjectsType;
}

void LevelEditorController::NextIn(ArrayObjectsType list) {
    const std::vector<LevelObjectType>& objects = ObjectsOf(list);
    // An empty list must stop here: the remainder below would divide by zero.
    if (objects.empty()) return;
    UpdateCurrentArrayObjectsType(list);
    // The step follows the reset made by a change of list. Coming from another list, the first
    // press for Hall goes from 0 to 1 and selects Hologram, and the next wraps to 0, Cola. A list
    // of one entry stays at 0.
    _currentObjectNumberInArray = (_currentObjectNumberInArray + 1) % static_cast<int>(objects.size());
    SelectObjectInArray(_currentObjectNumberInArray, objects);
}

void LevelEditorController::NextObject() { NextIn(ArrayObjectsType::Default); }

void LevelEditorController::PreviousObject() {
    const std::vector<LevelObjectType>& objects = ObjectsOf(ArrayObjectsType::Default);
    UpdateCurrentArrayObjectsType(ArrayObjectsType::Default);
    // Coming from another list the index is 0, so this gives -1 and wraps to the last default
    // object, ActivatableFloorHidden2.
    --_currentObjectNumberInArray;
    if (_currentObjectNumberInArray < 0) _currentObjectNumberInArray = static_cast<int>(objects.size()) - 1;
    SelectObjectInArray(_currentObjectNumberInArray, objects);
}

void LevelEditorController::RotateObject() {
    // Quarter turns: 0, 90, 180, 270, then 360 wraps to 0.
    _currentObjectRotation = (_currentObjectRotation + 90) % 360;
    Log::Info("Rotation = " + std::to_string(_currentObjectRotation));
}

void LevelEditorController::SelectEraser() {
    // The list and its index stay: the next step goes on from where it was.
    _selectedCell = LevelObjectType::None;
    _currentObjectRotation = 0;
}

// --- level settings --------------------------------------------------------------------------

void LevelEditorController::NextTheme() {
    int next = static_cast<int>(_levelData.theme) + 1;
    // The step after the last theme goes back to None, and so does a stored number beyond the
    // known range, so the cast below stays within the enum's limits.
    if (next < 0 || next > static_cast<int>(LevelTheme::FinalBossDungeon)) next = static_cast<int>(LevelTheme::None);
    _levelData.theme = static_cast<LevelTheme>(next);
    Log::Info("Theme = " + LevelThemeName(_levelData.theme));
}

void LevelEditorController::ToggleHideActiveObjects() {
    _levelData.hideActiveObjects = !_levelData.hideActiveObjects;
    Log::Info(std::string("Hide objects = ") + (_levelData.hideActiveObjects ? "True" : "False"));
}

void LevelEditorController::NextSizeType() {
    // An unknown value (from a damaged file) stays as it is.
    switch (_levelData.SizeType) {
        case LevelSizeType::Default: _levelData.SizeType = LevelSizeType::HightA; break;
        case LevelSizeType::HightA: _levelData.SizeType = LevelSizeType::WideA; break;
        case LevelSizeType::WideA: _levelData.SizeType = LevelSizeType::WideB; break;
        case LevelSizeType::WideB: _levelData.SizeType = LevelSizeType::Default; break;
    }
    Log::Info("Level size type = " + LevelSizeTypeName(_levelData.SizeType));
}

void LevelEditorController::AddOrRemoveDoor(Direction doorDirection) {
    // Looks for the first door on this side; a new one is added only when there is none.
    auto door = std::find_if(_levelData.doors.begin(), _levelData.doors.end(),
                             [doorDirection](const LevelDoor& d) { return d.direction == doorDirection; });
    if (door == _levelData.doors.end()) {
        _levelData.doors.emplace_back(doorDirection, DoorStatus::Opened);
    } else if (static_cast<int>(door->status) < static_cast<int>(DoorStatus::Hidden)) {
        // Repeated presses walk a door from Opened through the statuses in numeric order up to
        // Hidden, and one more removes it. A status added to the enum must therefore have a value
        // below Hidden to be reached.
        door->status = static_cast<DoorStatus>(static_cast<int>(door->status) + 1);
    } else {
        _levelData.doors.erase(door);
    }
    Log::Info(DoorsText());
}

std::string LevelEditorController::DoorsText() const {
    std::string text;
    // Every door ends with a comma and a space, the last one too; a level without doors gives an
    // empty text.
    for (const LevelDoor& door : _levelData.doors)
        text += DirectionName(door.direction) + "(" + DoorStatusName(door.status) + "), ";
    return text;
}

// --- cells -----------------------------------------------------------------------------------

void LevelEditorController::GridClicked(Vec2 position) {
    // Rounded down rather than toward zero, so that a click just left of or below the grid
    // stays outside it instead of landing in its first column or row.
    GridPoint cell{static_cast<int>(std::floor(position.x)), static_cast<int>(std::floor(position.y))};
    Log::Info("Position = " + std::to_string(cell.x) + " " + std::to_string(cell.y));
    // A click at (3.7, -0.2) becomes cell (3, -1), which is logged above but changes nothing.
    if (!_array.Contains(cell)) return;
    // The rotation is stored with the cell, so turning the object later leaves placed ones alone.
    // With the eraser selected this writes None at rotation 0 unless R was pressed since.
    LevelCell placed{_selectedCell, _currentObjectRotation};
    _array.Set(cell, placed);
    // The preview gets the very cell that was stored, so both agree without rebuilding the whole
    // room.
    if (LevelBuilderEditor* builder = _builder.Get()) builder->BuildCell(cell, placed);
}

// Copies the cells only; the width in _levelData was set together with the grid.
void LevelEditorController::CollectCells() { _levelData.cells = _array.Flatten(); }

// --- files -----------------------------------------------------------------------------------

bool LevelEditorController::Save() {
    // Without this the text would hold the cells from the last load or save and miss the clicks
    // since.
    CollectCells();
    std::string json = ToJsonText(_levelData);
    Log::Info(json);
    std::string path = NewLevelPath();
    // The folder comes first, and the file is not attempted when it cannot be made.
    if (!AppServices::CreateFolder(LevelsFolder()) || !AppServices::WriteTextFile(path, json)) {
        Tell("Could not save " + path, true);
        return false;
    }
    Tell("Saved " + path);
    return true;
}

bool LevelEditorController::SaveAsRoom(int number) {
    // Checked before anything else, so a refused number leaves the files, the cells and the
    // remembered room unchanged.
    if (!IsWorldRoom(number)) {
        Tell("Room " + std::to_string(number) + " is not a room of the world; nothing saved", true);
        return false;
    }
    CollectCells();
    std::string path = LevelFilePath(std::to_string(number));
    if (!AppServices::CreateFolder(LevelsFolder()) || !AppServices::WriteTextFile(path, ToJsonText(_levelData))) {
        Tell("Could not save " + path, true);
        return false;
    }
    // Remembered only after a successful write; from then on the play-test key uses this room
    // without asking.
    _roomNumber = number;
    Tell("Saved as room " + std::to_string(number) + ": " + path);
    return true;
}

bool LevelEditorController::PlayTest(int number) {
    if (!IsWorldRoom(number)) {
        Tell("Room " + std::to_string(number) + " is not a room of the world; nothing to play-test", true);
        return false;
    }
    // Besides writing the draft file, this brings the cells in _levelData up to date for the
    // session and the play-test below. The result is not needed: the play-test goes ahead even if
    // the draft could not be written.
    Save();
    // Takes a copy of the level, since _levelData is still passed to Begin and stays the edited
    // level if the start fails. Start reads these same values back.
    LevelEditorSession session{_levelData, number, _currentArrayObjectsType, _currentObjectNumberInArray, _selectedCell,
                               _currentObjectRotation};
    if (!LevelEditorPlayTest::Begin(number, _levelData, std::move(session))) {
        Tell("Could not start the play-test of room " + std::to_string(number), true);
        return false;
    }
    _roomNumber = number;
    return true;
}

bool LevelEditorController::Load(int number) {
    std::string path = LevelFilePath(std::to_string(number));
    std::optional<std::string> text = AppServices::ReadTextFile(path);
    // This and the next refusal return before any editor state is changed.
    if (!text) {
        Tell("Can't read level file " + path + "; editing an empty level", true);
        return false;
    }
    std::optional<LevelData> level = FromJsonText<LevelData>(*text, "level file " + path);
    if (!level) {
        Tell("Level file " + path + " is not a level; editing an empty level", true);
        return false;
    }
    // The number is not checked against the world's rooms here; UseLevel decides whether to
    // remember it.
    return UseLevel(std::move(*level), number, path);
}

// Shared by loading and the return from a play-test. False means that nothing was replaced. For a
// width of 10, 7 cells are refused, while 10 are enough for one row.
bool LevelEditorController::UseLevel(LevelData level, int number, const std::string& source) {
    // No width, or fewer cells than one row: there is no grid to edit (and none to divide by).
    if (level.width <= 0 || level.cells.size() < static_cast<size_t>(level.width)) {
        Tell("Level from " + source + " has width " + std::to_string(level.width) + " and " +
                 std::to_string(level.cells.size()) + " cells, no grid; editing an empty level",
             true);
        return false;
    }
    _levelData = std::move(level);
    // Built from the member, because the parameter has just been moved from.
    _array = LevelCellGrid::FromLevel(_levelData);
    // With a number outside the world the level can be edited, but the room counts as unknown and
    // the play-test key asks for one.
    _roomNumber = IsWorldRoom(number) ? number : 0;
    if (LevelBuilderEditor* builder = _builder.Get()) {
        // Set before Build so that the number is in place while the room is built. It is the
        // number as given, even where _roomNumber became 0.
        builder->Room.Number = number;
        builder->Build(_levelData);
    }
    Tell("Editing room " + std::to_string(number) + " (" + std::to_string(_array.Width()) + " by " +
         std::to_string(_array.Height()) + ")");
    return true;
}

void LevelEditorController::Tell(std::string message, bool error) {
    if (error)
        Log::Error(message);
    else
        Log::Info(message);
    // Moved last, since the log lines above still need the text. One message is kept at a time, so
    // a later call replaces it.
    _message = std::move(message);
}

}  // namespace hw::editor
