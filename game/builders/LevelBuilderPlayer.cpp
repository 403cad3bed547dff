/*
 * Two arrays of the same shape, one of cells and one of references to the objects built on them,
 * follow what stands in the room. Build gives both their size before the base class runs, so
 * BuildCell can file objects while the room goes up, then reads the cells again from the finished
 * level. Placing and removing change both arrays at one index and then store the cells through
 * GameData.
 */
#include "game/builders/LevelBuilderPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/level/LevelPlayerData.h"
#include "game/state/GameData.h"

namespace hw {

void LevelBuilderPlayer::Build(LevelData& levelData) {
    _levelData = levelData;
    LevelGrid mapping = levelData.Grid();
    _cellsArray = LevelCellGrid(mapping.Width(), mapping.Height());
    _objectsArray.assign(static_cast<size_t>(mapping.Width() * mapping.Height()), Ref<GameObject>());
    LevelBuilderGame::Build(levelData);
    // After the cell pass, which may have changed cells (a crate that holds health).
    _levelData = levelData;
    _cellsArray = LevelCellGrid::FromLevel(levelData);
}

GameObject* LevelBuilderPlayer::BuildCell(GridPoint position, const LevelCell& cell) {
    GameObject* object = LevelBuilderGame::BuildCell(position, cell);
    // A null result is filed too, so the slot no longer refers to the object built there before.
    if (_cellsArray.Contains(position)) _objectsArray[Index(position)].Reset(object);
    return object;
}

// StartPosition.y is the origin along world z. The added half picks the nearest cell: an offset of
// 2.4 gives 2, and 2.6 gives 3.
GridPoint LevelBuilderPlayer::CellAt(const Vec3& worldPosition) const {
    return {static_cast<int>(worldPosition.x - StartPosition.x + 0.5f), static_cast<int>(worldPosition.z - StartPosition.y + 0.5f)};
}

GameObject* LevelBuilderPlayer::ObjectAt(GridPoint cell) const {
    return _cellsArray.Contains(cell) ? _objectsArray[Index(cell)].Get() : nullptr;
}

bool LevelBuilderPlayer::TryBuildCellOnWorldCoordinates(const Vec3& worldPosition, const LevelCell& cell) {
    GridPoint at = CellAt(worldPosition);
    // Outside the room there is no cell to put anything on.
    if (!_cellsArray.Contains(at)) return false;
    if (_cellsArray.At(at).type != LevelObjectType::None) return false;
    // A type that cannot be built (an item without a template) must not use up the item.
    if (!BuildCell(at, cell)) return false;
    _cellsArray.Set(at, cell);
    SaveLevel();
    return true;
}

bool LevelBuilderPlayer::RemoveObject(GameObject* objectToRemove) {
    bool removed = false;
    // A null argument skips the search, since it would otherwise match the first empty slot and
    // clear that cell.
    for (int x = 0; x < _cellsArray.Width() && !removed && objectToRemove; ++x) {
        for (int z = 0; z < _cellsArray.Height(); ++z) {
            Ref<GameObject>& entry = _objectsArray[Index({x, z})];
            if (entry.Get() != objectToRemove) continue;
            _cellsArray.Set({x, z}, LevelCell{LevelObjectType::None, 0});
            Destroy(objectToRemove);
            entry.Reset(nullptr);
            removed = true;
            break;
        }
    }
    SaveLevel();
    return removed;
}

void LevelBuilderPlayer::SaveLevel() {
    LevelPlayerData record;
    record.cells = _cellsArray.Flatten();
    GameData::SaveLevelPlayerData(GameData::GetCurrentRoomNumber(), record);
}

}  // namespace hw
