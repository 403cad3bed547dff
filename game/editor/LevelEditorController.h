#pragma once
// The level editor: one level in memory, drawn by keys and clicks, written as a level file.
//
// Keys, tested every frame in this order; only the first that went down acts:
//   S save to Resources/Levels/new.json   R rotate by 90   Z / X back / forward in Default
//   C Storehouse  V Hall  N Garden  B Boxes  E Enemies  M Puzzles  Q Chests
//   L FloorCubes (FloorPuzzleCubes with Left Shift held)  T theme  Y ShootingRange
//   H hide active objects  0 eraser (None)  arrows add / advance / remove the door on that side
//   U size type
//   F2 save under a room number typed next (digits, Enter; Backspace, Escape)
//   F5 play-test the level as its room (asks for the number when it has none); F5 there returns
// While a room number is being typed, only the typing keys act.
//
// A left click on the grid places the selection (LevelClickableGrid -> GridClicked).
//
// Files live in the data folder's Resources/Levels/ (the assets folder): Load(n) reads n.json,
// Save() writes new.json, a save under a room number writes that room's file.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/level/Direction.h"
#include "game/level/GridPoint.h"
#include "game/level/LevelCellGrid.h"
#include "game/level/LevelData.h"
#include "game/level/LevelObjectType.h"

namespace hw {
class LevelBuilderEditor;
class Transform;
}  // namespace hw

namespace hw::editor {

class LevelClickableGrid;

class LevelEditorController : public Component {
public:
    enum class ArrayObjectsType {
        Default = 1,
        Storehouse = 2,
        Hall = 3,
        Garden = 4,
        Buttons = 5,  // no list and no key
        Boxes = 6,
        Enemies = 7,
        Puzzles = 8,
        Chests = 9,
        ShootingRange = 10,
        FloorCubes = 11,
        FloorPuzzleCubes = 12,
    };
    // What typing a room number leads to.
    enum class RoomPromptPurpose { SaveAsRoom, PlayTest };

    static constexpr const char* SaveAsRoomKey = "F2";
    static constexpr const char* PlayTestKey = "F5";

    // The object lists; Buttons has none (an empty list).
    static const std::vector<LevelObjectType>& ObjectsOf(ArrayObjectsType list);
    static std::string ArrayObjectsTypeName(ArrayObjectsType list);

    // Scene settings, before the component starts.
    void SetLevelNumberToPreload(int number) { _levelNumberToPreload = number; }
    void SetLevelSize(GridPoint size) { _levelSize = size; }
    void SetPlaneRoomTransform(Transform* plane);
    void SetClickableGrid(LevelClickableGrid* grid);
    void SetBuilder(LevelBuilderEditor* builder);

    // The click handler: a position in cell units.
    void GridClicked(Vec2 position);
    // Writes the level to Resources/Levels/new.json; false (logged) when it cannot be written.
    bool Save();
    // Reads Resources/Levels/<number>.json and shows it; false (logged) when the file cannot be
    // read or holds no level.
    bool Load(int number);
    void RotateObject();
    void AddOrRemoveDoor(Direction doorDirection);
    void PreviousObject();
    void NextObject();
    void NextStorehouseObject() { NextIn(ArrayObjectsType::Storehouse); }
    void NextHallObject() { NextIn(ArrayObjectsType::Hall); }
    void NextGardenObject() { NextIn(ArrayObjectsType::Garden); }
    void NextBoxObject() { NextIn(ArrayObjectsType::Boxes); }
    void NextEnemy() { NextIn(ArrayObjectsType::Enemies); }
    void NextPuzzleObject() { NextIn(ArrayObjectsType::Puzzles); }
    void NextChestObject() { NextIn(ArrayObjectsType::Chests); }
    void NextFloorCubeObject() { NextIn(ArrayObjectsType::FloorCubes); }
    void NextPuzzleFloorCubeObject() { NextIn(ArrayObjectsType::FloorPuzzleCubes); }
    void NextShootingRangeObject() { NextIn(ArrayObjectsType::ShootingRange); }
    void SelectObjectInArray(int number, const std::vector<LevelObjectType>& array);
    void UpdateCurrentArrayObjectsType(ArrayObjectsType newObjectsType);
    void NextTheme();
    void ToggleHideActiveObjects();
    void NextSizeType();
    void SelectEraser();

    // Writes the level as the file of a world room; false (with the reason shown) otherwise.
    bool SaveAsRoom(int number);
    // Saves, then plays the level as the world room `number` in "GameScene" with a save folder
    // of its own; false (with the reason shown) when it cannot.
    bool PlayTest(int number);

    // What the status line shows.
    LevelObjectType SelectedCell() const { return _selectedCell; }
    int Rotation() const { return _currentObjectRotation; }
    ArrayObjectsType CurrentList() const { return _currentArrayObjectsType; }
    int IndexInList() const { return _currentObjectNumberInArray; }
    const LevelData& Level() const { return _levelData; }
    const LevelCellGrid& Cells() const { return _array; }
    // The room the level belongs to (loaded, saved or play-tested as); 0 for none yet.
    int RoomNumber() const { return _roomNumber; }
    bool Prompting() const { return _prompt.has_value(); }
    RoomPromptPurpose PromptPurpose() const { return _prompt ? _prompt->purpose : RoomPromptPurpose::SaveAsRoom; }
    const std::string& PromptDigits() const;
    // The outcome of the last save, load or play-test, and what went wrong.
    const std::string& Message() const { return _message; }
    // "Up(Opened), Left(LockedSilver), ", as the door key logs it.
    std::string DoorsText() const;
    // The level file's folder and the file Save() writes.
    static std::string LevelsFolder();
    static std::string NewLevelPath();

protected:
    void Start() override;
    void Update() override;

private:
    struct RoomPrompt {
        RoomPromptPurpose purpose;
        std::string digits;
    };

    void NextIn(ArrayObjectsType list);
    void HandleKeys();
    void HandlePromptKeys();
    void OpenPrompt(RoomPromptPurpose purpose);
    void ConfirmPrompt();
    // Cells into the record, column after column.
    void CollectCells();
    // Takes a level record as the one being edited and shows it.
    bool UseLevel(LevelData level, int number, const std::string& source);
    void ShowEmptyLevel();
    void Tell(std::string message, bool error = false);

    int _levelNumberToPreload = 0;
    GridPoint _levelSize{DefaultLevelWidth, DefaultLevelHeight};
    Ref<GameObject> _planeRoomTransform;
    LevelObjectType _selectedCell = LevelObjectType::LowBlock;
    LevelData _levelData;
    int _currentObjectNumberInArray = 0;
    int _currentObjectRotation = 0;
    ArrayObjectsType _currentArrayObjectsType = ArrayObjectsType::Default;
    LevelCellGrid _array;

    Ref<LevelClickableGrid> _clickableGrid;
    Ref<LevelBuilderEditor> _builder;
    int _roomNumber = 0;
    std::optional<RoomPrompt> _prompt;
    std::string _message;
};

}  // namespace hw::editor
