#pragma once
// Keeps the level being edited in view: the cell squares follow the size of the loaded level
// (a wide or a tall room is larger than the empty grid), and the camera, still straight down
// from 10 above the grid so that clicks land where they did, moves over the level's middle and
// opens its field of view until every cell shows between the status bands.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/GridPoint.h"

namespace hw {
class Camera;
}

namespace hw::editor {

class LevelEditorController;
class LevelGrid;

class LevelEditorView : public Component {
public:
    // The field of view of the empty grid, which every larger one opens from.
    static constexpr float BaseFieldOfView = 60.0f;

    void Set(LevelEditorController& controller, LevelGrid& grid, Camera& camera, GridPoint baseSize);
    // The vertical field of view that shows a level of `size` cells on a screen of `aspect`.
    static float FieldOfViewFor(GridPoint size, float aspect);

protected:
    void LateUpdate() override;

private:
    Ref<LevelEditorController> _controller;
    Ref<LevelGrid> _grid;
    Ref<Camera> _camera;
    GridPoint _baseSize;
    GridPoint _shownSize;
};

}  // namespace hw::editor
