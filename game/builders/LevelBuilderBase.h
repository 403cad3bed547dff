#pragma once
// The base of the room builders: a level's cells as a grid and the building of one cell from
// the object catalogue. Cell (x, z) stands at (StartPosition.x + x, StartPosition.y + z).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/level/GridPoint.h"
#include "game/level/LevelCell.h"
#include "game/level/LevelCellGrid.h"
#include "game/level/LevelData.h"
#include "game/state/GameData.h"

namespace hw {

class LevelBuilderBase : public Component {
public:
    // Room coordinates of the centre of cell (0, 0): x on the room's x axis, y on its z axis.
    Vec2 StartPosition;
    // The room being built, read once when the build starts.
    CurrentRoom Room;

    // Centres the room on the origin: (0.5 - W / 2, 0.5 - H / 2).
    void CentreOn(const LevelData& level);
    // Logs "Start building level #" and the room, then builds the cells.
    virtual void Build(LevelData& levelData);
    // Every non-empty cell, column by column.
    virtual void BuildCells(LevelCellGrid& cells, LevelData& levelData);
    // The cell type's template at the cell, at the template's own height, turned by the cell's
    // rotation on top of the template's. None (and a logged error) for a type without template.
    virtual GameObject* BuildCell(GridPoint position, const LevelCell& cell);

protected:
    // Where a template's instance goes on a cell, keeping its own height.
    void PlaceOnCell(GameObject& object, GridPoint position) const;
};

}  // namespace hw
