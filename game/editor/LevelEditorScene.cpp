#include "game/editor/LevelEditorScene.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UI.h"
#include "game/builders/LevelBuilderEditor.h"
#include "game/content/ContentShapes.h"
#include "game/content/TemplateNames.h"
#include "game/editor/LevelClickableGrid.h"
#include "game/editor/LevelEditorCellController.h"
#include "game/editor/LevelEditorController.h"
#include "game/editor/LevelEditorStatusLine.h"
#include "game/editor/LevelEditorView.h"
#include "game/editor/LevelGrid.h"
#include "game/level/LevelData.h"

namespace hw::editor {

namespace {
constexpr const char* c_CellTemplate = "LevelEditorCell";
// The plane lies under the floor pieces (0.2 thick, their tops at 0), so that they show on it.
constexpr float PlaneHeight = -0.2f;

int s_preload = 0;

// A flat square a little smaller than a cell: the plane between the squares draws the lines.
GameObject* BuildCellSprite(Scene& scene) {
    GameObject* cell = scene.CreateObject(c_CellTemplate);
    auto* renderer = cell->AddComponent<MeshRenderer>();
    renderer->SetMesh(Mesh::Quad({0.94f, 0.94f}));
    renderer->SetMaterial(ContentShapes::Named(c_CellTemplate, ShaderKind::Unlit, {0.25f, 0.28f, 0.33f, 1}));
    renderer->CastShadows = false;
    cell->AddComponent<LevelEditorCellController>();
    return cell;
}

void BuildLevelEditorScene(Scene& scene) {
    const GridPoint size{DefaultLevelWidth, DefaultLevelHeight};

    // Straight down from 10 above the plane, screen up towards +z (the Up side): the clicks
    // take the points 10 in front of it, which lie on the plane.
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->transform().SetPosition({0, PlaneHeight + LevelClickableGrid::ClickDepth, 0});
    cameraObject->transform().SetEulerAngles({90, 0, 0});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->BackgroundColor = Color(0.07f, 0.08f, 0.10f, 1);
    camera->FieldOfView = LevelEditorView::BaseFieldOfView;
    // No shadows: seen from straight above they only show as dark seams between the cells.
    if (GameObject* light = Instantiate(TemplateNames::DirectionLightBase))
        if (auto* sun = light->GetComponent<Light>()) sun->Shadows = false;

    GameObject* plane = scene.CreateObject("PlaneRoom");
    plane->transform().SetPosition({0, PlaneHeight, 0});
    auto* planeRenderer = plane->AddComponent<MeshRenderer>();
    planeRenderer->SetMesh(Mesh::Plane({10, 10}));
    planeRenderer->SetMaterial(ContentShapes::Plain("EditorPlane", {0.10f, 0.11f, 0.13f, 1}));

    // The cell squares in the grid's x-y plane, turned to lie on the floor with cell (0, 0) at
    // the level's lower-left corner.
    GameObject* gridObject = scene.CreateObject("LevelGrid");
    gridObject->transform().SetPosition(
        {-static_cast<float>(size.x) * 0.5f, PlaneHeight + 0.005f, -static_cast<float>(size.y) * 0.5f});
    gridObject->transform().SetEulerAngles({90, 0, 0});
    auto* grid = gridObject->AddComponent<LevelGrid>();
    grid->SetCellTemplate(c_CellTemplate);
    grid->BuildClear(size);

    auto* clickable = scene.CreateObject("LevelClickableGrid")->AddComponent<LevelClickableGrid>();
    auto* builder = scene.CreateObject("LevelBuilder")->AddComponent<LevelBuilderEditor>();
    auto* controller = scene.CreateObject("LevelEditorController")->AddComponent<LevelEditorController>();
    controller->SetLevelSize(size);
    controller->SetLevelNumberToPreload(s_preload);
    controller->SetPlaneRoomTransform(&plane->transform());
    controller->SetClickableGrid(clickable);
    controller->SetBuilder(builder);
    cameraObject->AddComponent<LevelEditorView>()->Set(*controller, *grid, *camera, size);

    Canvas* canvas = UI::CreateCanvas("Canvas");
    LevelEditorStatusLine::Create(canvas->gameObject(), *controller, clickable);
}
}  // namespace

void SetLevelEditorPreload(int room) { s_preload = room; }

void RegisterLevelEditorScene(Runtime& runtime) {
    runtime.RegisterTemplate(c_CellTemplate, BuildCellSprite);
    runtime.RegisterScene("LevelEditorScene", BuildLevelEditorScene);
}

}  // namespace hw::editor
