#pragma once
// The builder of the game scene: builds the room like LevelBuilderGame and keeps, for the room
// on screen, a grid of its cells and a grid of the objects built for them, so that the player
// can put an object from the inventory on a free cell and take one back into the inventory.
// Every change stores the whole grid under "level-player-data-<room>"; the room build itself
// reads only the level file.

#include <vector>

#include "engine/core/Ref.h"
#include "game/builders/LevelBuilderGame.h"
#include "game/level/LevelCellGrid.h"
#include "game/room/RoomParts.h"

namespace hw {

class LevelBuilderPlayer : public LevelBuilderGame, public RoomObjectGrid {
public:
    void Build(LevelData& levelData) override;
    // Builds like any cell and remembers the object; a later build on the cell replaces it.
    GameObject* BuildCell(GridPoint position, const LevelCell& cell) override;

    bool TryBuildCellOnWorldCoordinates(const Vec3& worldPosition, const LevelCell& cell) override;
    bool RemoveObject(GameObject* objectToRemove) override;
    void SaveLevel();

    // The cell under a world position (the fraction dropped towards zero); it may lie outside
    // the room.
    GridPoint CellAt(const Vec3& worldPosition) const;
    const LevelCellGrid& Cells() const { return _cellsArray; }
    GameObject* ObjectAt(GridPoint cell) const;

private:
    size_t Index(GridPoint cell) const { return static_cast<size_t>(cell.x * _cellsArray.Height() + cell.y); }

    LevelData _levelData;
    LevelCellGrid _cellsArray;
    std::vector<Ref<GameObject>> _objectsArray;
};

}  // namespace hw
