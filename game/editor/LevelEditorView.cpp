#include "game/editor/LevelEditorView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "game/editor/LevelClickableGrid.h"
#include "game/editor/LevelEditorController.h"
#include "game/editor/LevelGrid.h"

namespace hw::editor {

namespace {
// The share of the screen's height left between the status bands, and of its width kept, with
// half a cell of margin round the level.
constexpr float c_FreeHeight = 0.68f;
constexpr float c_FreeWidth = 0.96f;
constexpr float c_Margin = 0.4f;
}  // namespace

void LevelEditorView::Set(LevelEditorController& controller, LevelGrid& grid, Camera& camera, GridPoint baseSize) {
    _controller.Reset(&controller);
    _grid.Reset(&grid);
    _camera.Reset(&camera);
    _baseSize = baseSize;
    _shownSize = baseSize;
}

float LevelEditorView::FieldOfViewFor(GridPoint size, float aspect) {
    if (aspect <= 0) aspect = 16.0f / 9.0f;
    const float halfHeight = std::max((size.y * 0.5f + c_Margin) / c_FreeHeight,
                                      (size.x * 0.5f + c_Margin) / (c_FreeWidth * aspect));
    const float degrees = 2.0f * std::atan(halfHeight / LevelClickableGrid::ClickDepth) * 180.0f / 3.14159265f;
    return std::max(BaseFieldOfView, degrees);
}

void LevelEditorView::LateUpdate() {
    LevelEditorController* controller = _controller.Get();
    Camera* camera = _camera.Get();
    if (!controller || !camera) return;
    const GridPoint size{std::max(1, controller->Cells().Width()), std::max(1, controller->Cells().Height())};
    if (size != _shownSize) {
        _shownSize = size;
        if (LevelGrid* grid = _grid.Get()) grid->BuildClear(size);
    }
    // Cell (0, 0) stays where the empty grid has it; a larger level grows right and up from it.
    const float x = (size.x - _baseSize.x) * 0.5f, z = (size.y - _baseSize.y) * 0.5f;
    Transform& view = camera->transform();
    const Vec3 at = view.Position();
    if (at.x != x || at.z != z) view.SetPosition({x, at.y, z});
    const Vec2 screen = UI::ScreenSize();
    camera->FieldOfView = FieldOfViewFor(size, screen.y > 0 ? screen.x / screen.y : 0);
}

}  // namespace hw::editor
