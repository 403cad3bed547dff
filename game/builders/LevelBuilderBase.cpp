/*
 * Turns a level's cells into placed objects. Build() makes a cell grid from the level,
 * BuildCells() walks it and BuildCell() instantiates one template; each is virtual, so a derived
 * builder can replace one stage and keep the others. Room and StartPosition must be set
 * beforehand, since the log line and the placing read them.
 */
#include "game/builders/LevelBuilderBase.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/level/LevelObjects.h"

namespace hw {

void LevelBuilderBase::CentreOn(const LevelData& level) {
    LevelGrid grid = level.Grid();
    // For a width of 10 the first centre is 0.5 - 5 = -4.5 and the last, nine cells on, 4.5. A
    // width of 11 gives -5 to 5.
    StartPosition = {0.5f - static_cast<float>(grid.Width()) * 0.5f, 0.5f - static_cast<float>(grid.Height()) * 0.5f};
}

void LevelBuilderBase::Build(LevelData& levelData) {
    Log::Info("Start building level #" + std::to_string(Room.Number));
    LevelCellGrid cells = LevelCellGrid::FromLevel(levelData);
    BuildCells(cells, levelData);
}

void LevelBuilderBase::BuildCells(LevelCellGrid& cells, LevelData& levelData) {
    for (int x = 0; x < cells.Width(); ++x)
        for (int z = 0; z < cells.Height(); ++z)
            if (LevelCell cell = cells.At({x, z}); cell.type != LevelObjectType::None) BuildCell({x, z}, cell);
}

GameObject* LevelBuilderBase::BuildCell(GridPoint position, const LevelCell& cell) {
    auto name = LevelObjects::GetTemplate(cell.type);
    if (!name) {
        Log::Error("Cell (" + std::to_string(position.x) + ", " + std::to_string(position.y) + ") holds " +
                   LevelObjectTypeName(cell.type) + ", which has no template; left empty");
        return nullptr;
    }
    // The object may be missing even when the catalogue names a template, so callers must expect
    // null.
    GameObject* object = Instantiate(*name);
    if (!object) return nullptr;
    PlaceOnCell(*object, position);
    object->transform().Rotate({0, static_cast<float>(cell.rotation), 0});
    return object;
}

void LevelBuilderBase::PlaceOnCell(GameObject& object, GridPoint position) const {
    // The grid's second coordinate becomes z; the object's current y is kept.
    Transform& t = object.transform();
    t.SetPosition({StartPosition.x + static_cast<float>(position.x), t.Position().y,
                   StartPosition.y + static_cast<float>(position.y)});
}

}  // namespace hw
