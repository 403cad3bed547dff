#pragma once
// The level editor's display: the same cell objects as the game, built from the same templates
// and standing where the game puts them, but still. Every game component of a built object is
// removed (children included: our templates keep behaviour in children too), and its bodies
// turn kinematic; what draws, collides or sounds stays.
//
// A type that shows nothing of its own (a hole, the spawn point) gets a flat mark on its cell,
// and a type whose template the game does not have yet gets a stand-in block, so that every
// placed cell can be seen.

#include <vector>

#include "engine/core/Ref.h"
#include "game/builders/LevelBuilderBase.h"

namespace hw {

class LevelBuilderEditor : public LevelBuilderBase {
public:
    // Makes an empty display grid of `size` unless there is one, then clears it.
    void BuildClear(GridPoint size);
    // Destroys every displayed object; the grid keeps its size.
    void ClearCells();
    // A fresh display of the cells (what a loaded level shows).
    void BuildCells(LevelCellGrid& cells, LevelData& levelData) override;
    // Replaces what the cell shows. None, a type without template, or a position outside the
    // display leave the cell empty and return none.
    GameObject* BuildCell(GridPoint position, const LevelCell& cell) override;
    // Removes the behaviour of the object and its children; logs how many components went.
    void RemoveAllControllersFromObject(GameObject& object);

    // What the cell shows now, or none.
    GameObject* ShownAt(GridPoint position) const;
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    void MakeGrid(GridPoint size);
    GameObject* BuildStandIn(GridPoint position, const LevelCell& cell);

    int _width = 0;
    int _height = 0;
    std::vector<Ref<GameObject>> _cells;  // index x * height + y
};

}  // namespace hw
