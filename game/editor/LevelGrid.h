#pragma once
// A grid of flat cell sprites, one unit apart, coloured by a value per cell. Cell (x, y) lies at
// (x + 0.5, y + 0.5, 0) in the grid object's own x-y plane; the editor scene lays that plane on
// the floor to draw the cells under the level.
//
// (In the editor's namespace: hw::LevelGrid is the level file's cell mapping.)

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/GridPoint.h"

namespace hw::editor {

class LevelGrid : public Component {
public:
    // The sprite's template (set in the scene); it carries a LevelEditorCellController.
    void SetCellTemplate(std::string name) { _cellTemplate = std::move(name); }

    // A fresh grid of size.x by size.y sprites in their own colour.
    void BuildClear(GridPoint size);
    // A sprite for every entry, indexed [x][y], coloured by its value.
    void Build(const std::vector<std::vector<int>>& cellTypes);
    // Recolours the sprite at the position; a value outside the table, or a position outside the
    // grid, changes nothing.
    void BuildCell(GridPoint position, int cellType);
    void ClearCells();

    // 0 white, 1 grey, 2 red, 3 yellow, 4 dark red; none for any other value.
    static std::optional<Color> CellColor(int cellType);
    GameObject* CellAt(GridPoint position) const;

private:
    GameObject* CreateCell(GridPoint position);
    void Recolour(GameObject& cell, int cellType);

    std::string _cellTemplate;
    std::vector<std::vector<Ref<GameObject>>> _cells;  // [x][y]
};

}  // namespace hw::editor
