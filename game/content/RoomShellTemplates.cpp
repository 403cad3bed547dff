// The four room shells: walls round the room with a one-cell gap where the size type has a door.

#include <vector>

#include "game/content/ContentShapes.h"
#include "game/content/ContentTemplates.h"
#include "game/content/Layers.h"
#include "game/content/TemplateNames.h"
#include "game/level/records/RoomLayout.h"
#include "game/room/RoomWallMaterialChanger.h"

namespace hw {

namespace {
constexpr float WallHeight = 2.5f;
constexpr float WallThickness = RoomLayout::WallThickness;

struct Span {
    float from, to;
};

// The wall pieces of a side from `from` to `to`, leaving out a cell round `gap` if there is one.
std::vector<Span> Pieces(float from, float to, const std::optional<float>& gap) {
    if (!gap) return {{from, to}};
    return {{from, *gap - 0.5f}, {*gap + 0.5f, to}};
}

GameObject* BuildShell(Scene& scene, const char* name, LevelSizeType size, int width, int height) {
    GameObject* root = scene.CreateObject(name);
    auto* changer = root->AddComponent<RoomWallMaterialChanger>();
    auto material = ContentShapes::Plain("RoomDefault", {0.55f, 0.57f, 0.62f, 1});
    float halfW = static_cast<float>(width) * 0.5f;
    float halfH = static_cast<float>(height) * 0.5f;
    float outerW = halfW + WallThickness;
    float outerH = halfH + WallThickness;

    for (Direction side : RoomLayout::BuildOrder) {
        auto place = RoomLayout::DoorPlaceFor(size, side, width, height);
        bool alongX = side == Direction::Up || side == Direction::Down;
        std::optional<float> gap;
        if (place) gap = alongX ? place->position.x : place->position.z;
        float line = side == Direction::Up ? halfH + WallThickness * 0.5f
                     : side == Direction::Down ? -halfH - WallThickness * 0.5f
                     : side == Direction::Right ? halfW + WallThickness * 0.5f
                                                : -halfW - WallThickness * 0.5f;
        for (Span span : Pieces(alongX ? -outerW : -outerH, alongX ? outerW : outerH, gap)) {
            float length = span.to - span.from;
            float middle = (span.from + span.to) * 0.5f;
            Vec3 boxSize = alongX ? Vec3{length, WallHeight, WallThickness} : Vec3{WallThickness, WallHeight, length};
            Vec3 at = alongX ? Vec3{middle, WallHeight * 0.5f, line} : Vec3{line, WallHeight * 0.5f, middle};
            GameObject* wall = ContentShapes::Box(scene, &root->transform(), "Wall", boxSize, at, material, true);
            changer->AddRendererToChange(wall->GetComponent<MeshRenderer>());
        }
    }
    ContentShapes::MarkStatic(*root, Layers::Default);
    return root;
}
}  // namespace

void RegisterRoomShellTemplates(Runtime& runtime) {
    runtime.RegisterTemplate(TemplateNames::RoomShellDefault,
                             [](Scene& s) { return BuildShell(s, TemplateNames::RoomShellDefault, LevelSizeType::Default, 11, 7); });
    runtime.RegisterTemplate(TemplateNames::RoomShellHigh,
                             [](Scene& s) { return BuildShell(s, TemplateNames::RoomShellHigh, LevelSizeType::HightA, 11, 14); });
    runtime.RegisterTemplate(TemplateNames::RoomShellWideA,
                             [](Scene& s) { return BuildShell(s, TemplateNames::RoomShellWideA, LevelSizeType::WideA, 22, 7); });
    runtime.RegisterTemplate(TemplateNames::RoomShellWideB,
                             [](Scene& s) { return BuildShell(s, TemplateNames::RoomShellWideB, LevelSizeType::WideB, 22, 7); });
}

}  // namespace hw
