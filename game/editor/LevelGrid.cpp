/*
 * Spawns one sprite per cell from the named template, as children of this object, and keeps them
 * in _cells by column and row. BuildClear and Build both drop the old sprites first; BuildCell and
 * CellAt then work on whatever grid the last of them left.
 */
#include "game/editor/LevelGrid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

namespace hw::editor {

std::optional<Color> LevelGrid::CellColor(int cellType) {
    switch (cellType) {
        case 0: return Color(1, 1, 1, 1);
        case 1: return Color(0.5f, 0.5f, 0.5f, 1);
        case 2: return Color(1, 0, 0, 1);
        case 3: return Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1);
        case 4: return Color(0.6f, 0, 0, 1);
        default: return std::nullopt;
    }
}

GameObject* LevelGrid::CreateCell(GridPoint position) {
    GameObject* cell = Instantiate(_cellTemplate, &transform());
    // Without an instance the slot in _cells stays empty, and the other cells keep their indices.
    if (!cell) return nullptr;
    cell->transform().SetLocalPosition({static_cast<float>(position.x) + 0.5f, static_cast<float>(position.y) + 0.5f, 0});
    cell->transform().SetLocalRotation(Quat::Identity());
    return cell;
}

void LevelGrid::Recolour(GameObject& cell, int cellType) {
    std::optional<Color> color = CellColor(cellType);
    auto* renderer = cell.GetComponentInChildren<MeshRenderer>(true);
    if (!color || !renderer || !renderer->Material()) return;
    // Each sprite its own copy: the template's material is shared by all of them.
    auto material = renderer->Material()->Clone();
    material->Color = *color;
    renderer->SetMaterial(material);
}

void LevelGrid::BuildClear(GridPoint size) {
    ClearCells();
    // Tested after the clearing, so a size of zero or less leaves an empty grid, and the casts
    // below never see a negative number.
    if (size.x <= 0 || size.y <= 0) return;
    _cells.assign(static_cast<size_t>(size.x), std::vector<Ref<GameObject>>(static_cast<size_t>(size.y)));
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y) _cells[static_cast<size_t>(x)][static_cast<size_t>(y)].Reset(CreateCell({x, y}));
}

void LevelGrid::Build(const std::vector<std::vector<int>>& cellTypes) {
    ClearCells();
    _cells.resize(cellTypes.size());
    for (size_t x = 0; x < cellTypes.size(); ++x) {
        // Columns may differ in length, which is why CellAt checks y against its own column.
        _cells[x].resize(cellTypes[x].size());
        for (size_t y = 0; y < cellTypes[x].size(); ++y) {
            GameObject* cell = CreateCell({static_cast<int>(x), static_cast<int>(y)});
            if (cell) Recolour(*cell, cellTypes[x][y]);
            _cells[x][y].Reset(cell);
        }
    }
}

void LevelGrid::BuildCell(GridPoint position, int cellType) {
    if (GameObject* cell = CellAt(position)) Recolour(*cell, cellType);
}

void LevelGrid::ClearCells() {
    for (auto& column : _cells)
        for (Ref<GameObject>& cell : column) Destroy(cell.Get());
    // Empties the table as well, so that CellAt finds no cell until the next build.
    _cells.clear();
}

GameObject* LevelGrid::CellAt(GridPoint position) const {
    // The signs are tested first: cast to size_t, -1 would become a huge index.
    if (position.x < 0 || position.y < 0 || static_cast<size_t>(position.x) >= _cells.size()) return nullptr;
    const auto& column = _cells[static_cast<size_t>(position.x)];
    if (static_cast<size_t>(position.y) >= column.size()) return nullptr;
    return column[static_cast<size_t>(position.y)].Get();
}

}  // namespace hw::editor
