#pragma once
// The pieces room walls are made of, shared by the shells and the door places so that a wall
// reads the same along a whole side: the wall's body going on below the floor as the room's
// plinth, a cap on top and a skirting at the floor in the trim, and an invisible collider of
// the full wall height.
//
// A run is built in a side's own frame: along local x, from the wall's outer face (local z 0)
// to its inner face (local z = thickness), the room on the +z side. The side towards the camera
// (the down side) is built low, so it never hides the hero or its doorway; its collider keeps
// the full height.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/level/RoomLayout.h"

namespace hw {

class RoomWallMaterialChanger;
class Scene;

namespace WallPieces {

constexpr float Height = 2.5f;
constexpr float LowHeight = 0.7f;
constexpr float Thickness = RoomLayout::WallThickness;
constexpr float PlinthDepth = 1.6f;
constexpr float CapHeight = 0.12f;
constexpr float CapOverhang = 0.05f;
constexpr float SkirtingHeight = 0.14f;
constexpr float SkirtingDepth = 0.05f;

// The materials pieces wear until the builder gives the theme's.
std::shared_ptr<Material> Surface();
std::shared_ptr<Material> Trim();

// The wall from x0 to x1 under `side`, which takes its collider; its renderers join
// `changer`'s lists (surface and trim).
void AddRun(Scene& scene, Transform& side, RoomWallMaterialChanger& changer, float x0, float x1, bool low);
// The same run as parts of a look merged in the shell's frame, `side` placing the side there:
// its surface and trim boxes, and its collider as a box in that frame (the side turned by a
// quarter turn about up, so the box stays square to the shell).
struct Parts {
    std::vector<Mesh::Part> surface;
    std::vector<Mesh::Part> trim;
    struct Box {
        Vec3 center;
        Vec3 size;
    };
    std::vector<Box> colliders;
};
void AddRunParts(Parts& parts, const Mat4& side, float x0, float x1, bool low);
// An upright post of trim from the floor to `top`, centred on (x, z).
void AddPostParts(Parts& parts, const Mat4& side, float x, float z, float width, float depth, float top);
// True for a door place or wall side whose front (local +z) looks up the screen, away from
// the camera: the down side.
bool FacesAwayFromCamera(const Transform& side);

}  // namespace WallPieces
}  // namespace hw
