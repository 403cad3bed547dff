#include "game/editor/LevelClickableGrid.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace hw::editor {

std::optional<Vec2> LevelClickableGrid::CellPosition(Vec2 screenPixels) const {
    Camera* camera = Camera::Main();
    if (!camera) return std::nullopt;
    Input& input = Input::Get();
    int width = input.ScreenWidth(), height = input.ScreenHeight();
    // The camera counts screen rows from the top, the input layer from the bottom.
    ViewRay ray = camera->ScreenPointToRay(screenPixels.x, static_cast<float>(height) - screenPixels.y, width, height);
    // "In front" is depth along the camera's axis, not distance along the ray: the points of
    // one depth make the plane the grid lies in.
    float along = Vec3::Dot(ray.Direction, camera->transform().Forward());
    if (along <= 1e-6f) return std::nullopt;
    Vec3 world = ray.Origin + ray.Direction * (ClickDepth / along);
    return Vec2{world.x - Offset.x, world.z - Offset.y};
}

std::optional<Vec2> LevelClickableGrid::PointerCellPosition() const { return CellPosition(Input::PointerPosition()); }

void LevelClickableGrid::Update() {
    if (!Input::GetPointerDown() || !ClickDelegate) return;
    if (auto position = PointerCellPosition()) ClickDelegate(*position);
}

}  // namespace hw::editor
