// The four room shells: walls round the room with a one-cell gap where the size type has a door,
// in the room theme's surface and trim (the builder gives both), with posts at the inner
// corners. The wall on the camera's side is low (WallPieces.h).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Mat4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/ContentShapes.h"
#include "game/content/ContentTemplates.h"
#include "game/content/Layers.h"
#include "game/content/TemplateNames.h"
#include "game/content/WallPieces.h"
#include "game/level/RoomLayout.h"
#include "game/room/RoomWallMaterialChanger.h"

namespace hw {

namespace {
constexpr float Thickness = WallPieces::Thickness;
constexpr float CornerPost = 0.3f;

struct Side {
    Direction direction;
    Vec3 pivot;       // the middle of the side's outer face
    float yaw;        // as the side's door place turns: local +z into the room
    float halfLength;  // half the run along the side, corners included
};

// The shell's walls and posts in its own frame.
WallPieces::Parts ShellParts(LevelSizeType size, int width, int height) {
    WallPieces::Parts parts;
    const float halfW = static_cast<float>(width) * 0.5f;
    const float halfH = static_cast<float>(height) * 0.5f;
    const std::vector<Side> sides = {
        {Direction::Up, {0, 0, halfH + Thickness}, 180, halfW + Thickness},
        {Direction::Down, {0, 0, -halfH - Thickness}, 0, halfW + Thickness},
        {Direction::Right, {halfW + Thickness, 0, 0}, 270, halfH + Thickness},
        {Direction::Left, {-halfW - Thickness, 0, 0}, 90, halfH + Thickness},
    };

    for (const Side& s : sides) {
        const Quat turn = Quat::Euler(0, s.yaw, 0);
        const Mat4 frame = Mat4::TRS(s.pivot, turn, Vec3::One());
        const bool low = s.direction == Direction::Down;

        std::optional<float> gap;
        if (auto place = RoomLayout::DoorPlaceFor(size, s.direction, width, height))
            gap = Vec3::Dot(place->position - s.pivot, turn * Vec3::Right());
        if (gap) {
            WallPieces::AddRunParts(parts, frame, -s.halfLength, *gap - 0.5f, low);
            WallPieces::AddRunParts(parts, frame, *gap + 0.5f, s.halfLength, low);
        } else {
            WallPieces::AddRunParts(parts, frame, -s.halfLength, s.halfLength, low);
        }
    }

    // Posts in the four inner corners; those on the camera's side as low as its wall.
    for (float x : {-halfW, halfW})
        for (float z : {-halfH, halfH}) {
            float top = z < 0 ? WallPieces::LowHeight + WallPieces::CapHeight : WallPieces::Height + WallPieces::CapHeight;
            float inX = x < 0 ? x + CornerPost * 0.25f : x - CornerPost * 0.25f;
            float inZ = z < 0 ? z + CornerPost * 0.25f : z - CornerPost * 0.25f;
            WallPieces::AddPostParts(parts, Mat4::Identity(), inX, inZ, CornerPost, CornerPost, top);
        }
    return parts;
}

// The shell is two looks, its surface and its trim, each merged once per shell, and the walls'
// colliders on its root: a room's walls were dozens of objects built and torn down at every
// room change for what draws as two batches anyway.
struct ShellLook {
    std::shared_ptr<Mesh> surface, trim;
    std::vector<WallPieces::Parts::Box> colliders;
};

GameObject* BuildShell(Scene& scene, const char* name, LevelSizeType size, int width, int height) {
    static std::map<std::string, ShellLook> s_looks;
    auto kept = s_looks.find(name);
    if (kept == s_looks.end()) {
        WallPieces::Parts parts = ShellParts(size, width, height);
        kept = s_looks.emplace(name, ShellLook{Mesh::Merge(parts.surface), Mesh::Merge(parts.trim), parts.colliders}).first;
    }
    const ShellLook& look = kept->second;
    GameObject* root = scene.CreateObject(name);
    auto* changer = root->AddComponent<RoomWallMaterialChanger>();
    for (const WallPieces::Parts::Box& box : look.colliders) {
        auto* wall = root->AddComponent<BoxCollider>();
        wall->SetSize(box.size);
        wall->SetCenter(box.center);
    }
    auto addLook = [&](const char* lookName, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material) {
        GameObject* object = scene.CreateObject(lookName, &root->transform());
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->SetMesh(mesh);
        renderer->SetMaterial(material);
        return renderer;
    };
    changer->AddRendererToChange(addLook("WallSurface", look.surface, WallPieces::Surface()));
    changer->AddTrimRendererToChange(addLook("WallTrim", look.trim, WallPieces::Trim()));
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
