// Floors: the one-piece quads with a plate per cell, the lower grounds under single pieces, the
// single pieces and cubes, and the puzzle floor.

#include <string>

#include "game/content/ContentShapes.h"
#include "game/content/ContentTemplates.h"
#include "game/content/Layers.h"
#include "game/content/TemplateNames.h"
#include "game/level/records/FloorPlan.h"
#include "game/level/records/LevelObjectType.h"

namespace hw {

namespace {
constexpr float PlateThickness = 0.2f;

// The quad's plates are named by the plate formula of the cell they lie under; a row of the
// quad is a row of its plate numbers.
GameObject* BuildQuad(Scene& scene, const char* name, int width, int height) {
    GameObject* root = scene.CreateObject(name);
    GameObject* floor = scene.CreateObject("floor", &root->transform());
    auto material = ContentShapes::Plain("RoomDefault", {0.55f, 0.57f, 0.62f, 1});
    for (int x = 0; x < width; ++x) {
        for (int z = 0; z < height; ++z) {
            Vec3 at{static_cast<float>(x) + 0.5f - static_cast<float>(width) * 0.5f, -PlateThickness * 0.5f,
                    static_cast<float>(z) + 0.5f - static_cast<float>(height) * 0.5f};
            ContentShapes::Box(scene, &floor->transform(), FloorPlan::PlateName(FloorPlan::PlateNumber({x, z}, width)),
                               {1, PlateThickness, 1}, at, material, true);
        }
    }
    ContentShapes::MarkStatic(*root, Layers::Floor);
    return root;
}

// Far below the floor, so a fall through a hole ends somewhere without counting as floor.
GameObject* BuildDownFloor(Scene& scene, const char* name, float width, float height) {
    GameObject* root = scene.CreateObject(name);
    ContentShapes::Box(scene, &root->transform(), "ground", {width, 0.5f, height}, {0, -3.25f, 0},
                       ContentShapes::Plain("DownFloor", {0.12f, 0.12f, 0.14f, 1}), true);
    return root;
}

GameObject* BuildPiece(Scene& scene, const std::string& name, Color color) {
    GameObject* root = scene.CreateObject(name);
    ContentShapes::Box(scene, &root->transform(), "piece", {1, PlateThickness, 1}, {0, -PlateThickness * 0.5f, 0},
                       ContentShapes::Plain(name, color), true);
    // A piece never moves once it lies on its cell: it joins the room's static batches.
    ContentShapes::MarkStatic(*root, Layers::Floor);
    return root;
}

void RegisterPiece(Runtime& runtime, LevelObjectType type, Color color) {
    std::string name = LevelObjectTypeName(type);
    runtime.RegisterTemplate(name, [name, color](Scene& s) { return BuildPiece(s, name, color); });
}
}  // namespace

void RegisterFloorTemplates(Runtime& runtime) {
    runtime.RegisterTemplate(TemplateNames::FloorQuad, [](Scene& s) { return BuildQuad(s, TemplateNames::FloorQuad, 11, 7); });
    runtime.RegisterTemplate(TemplateNames::FloorQuadDoubleHeight,
                             [](Scene& s) { return BuildQuad(s, TemplateNames::FloorQuadDoubleHeight, 11, 14); });
    runtime.RegisterTemplate(TemplateNames::FloorQuadDoubleWidth,
                             [](Scene& s) { return BuildQuad(s, TemplateNames::FloorQuadDoubleWidth, 22, 7); });
    runtime.RegisterTemplate(TemplateNames::DownFloor, [](Scene& s) { return BuildDownFloor(s, TemplateNames::DownFloor, 13, 9); });
    runtime.RegisterTemplate(TemplateNames::DownFloorDoubleWidth,
                             [](Scene& s) { return BuildDownFloor(s, TemplateNames::DownFloorDoubleWidth, 24, 9); });

    const Color plain{0.55f, 0.57f, 0.62f, 1};
    const Color edge{0.47f, 0.49f, 0.54f, 1};
    RegisterPiece(runtime, LevelObjectType::Floor, plain);
    for (int t = static_cast<int>(LevelObjectType::FloorCube1); t <= static_cast<int>(LevelObjectType::FloorCube9); ++t)
        RegisterPiece(runtime, static_cast<LevelObjectType>(t), edge);
    RegisterPiece(runtime, LevelObjectType::FloorCube10, edge);
    RegisterPiece(runtime, LevelObjectType::FloorCube11, edge);
    RegisterPiece(runtime, LevelObjectType::PuzzleFloor, {0.35f, 0.45f, 0.60f, 1});
    // The hole is the missing floor: nothing stands on the cell.
    runtime.RegisterTemplate(LevelObjectTypeName(LevelObjectType::FloorHole),
                             [](Scene& s) { return s.CreateObject(LevelObjectTypeName(LevelObjectType::FloorHole)); });
}

}  // namespace hw
