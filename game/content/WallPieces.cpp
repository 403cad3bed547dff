/*
 * Builds the boxes of a room wall in one of two ways: as objects and a collider under a live side,
 * or as entries in lists that a caller merges later. Both ways lay out a run with the same body,
 * cap and skirting formulas, so a size changed in one must change in the other or the walls stop
 * matching. A low run only looks lower, because its collider keeps the full height.
 */
#include "game/content/WallPieces.h"

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/ContentShapes.h"
#include "game/room/RoomWallMaterialChanger.h"

namespace hw::WallPieces {

// Until the builder gives the theme's materials, pieces wear the default theme's colours.
std::shared_ptr<Material> Surface() { return ContentShapes::Plain("RoomDefault", Color::Hex(0x6F8096)); }
std::shared_ptr<Material> Trim() { return ContentShapes::Plain("RoomDefaultTrim", Color::Hex(0x2B3440)); }

namespace {

MeshRenderer* Look(Scene& scene, Transform& side, const char* name, const Vec3& size, const Vec3& at,
                   const std::shared_ptr<Material>& material) {
    GameObject* object = ContentShapes::Box(scene, &side, name, size, at, material, false);
    return object->GetComponent<MeshRenderer>();
}

// The box is placed in the side's frame first, then `side` carries it into the caller's frame.
// Passing identity leaves it in the side's own frame.
void Piece(std::vector<Mesh::Part>& into, const Mat4& side, const Vec3& size, const Vec3& at) {
    into.push_back({Mesh::SharedBox(size), side * Mat4::TRS(at, Quat::Identity(), Vec3::One())});
}
}  // namespace

void AddRun(Scene& scene, Transform& side, RoomWallMaterialChanger& changer, float x0, float x1, bool low) {
    const float length = x1 - x0;
    // Also drops a reversed run, whose length is negative, so x0 must be the smaller end.
    if (length <= 0.001f) return;
    const float middle = (x0 + x1) * 0.5f;
    const float top = low ? LowHeight : Height;

    auto* wall = side.gameObject().AddComponent<BoxCollider>();
    wall->SetSize({length, Height, Thickness});
    wall->SetCenter({middle, Height * 0.5f, Thickness * 0.5f});

    // The body reaches from -PlinthDepth up to `top`: a full wall is 2.5 + 1.6 = 4.1 tall and
    // centred at 0.45, a low one 2.3 tall and centred at -0.45.
    changer.AddRendererToChange(Look(scene, side, "WallBody", {length, top + PlinthDepth, Thickness},
                                     {middle, (top - PlinthDepth) * 0.5f, Thickness * 0.5f}, Surface()));
    // The cap and the skirting never part: one object draws both, from a mesh merged once per run.
    static std::map<std::array<float, 3>, std::shared_ptr<Mesh>> s_trims;
    // The key holds all that varies between trims, the rest being constants. Runs with equal keys
    // share one mesh, so it must not be edited for a single wall.
    std::shared_ptr<Mesh>& trimMesh = s_trims[{x0, x1, low ? 1.0f : 0.0f}];
    if (!trimMesh) {
        std::vector<Mesh::Part> trim;
        Piece(trim, Mat4::Identity(), {length, CapHeight, Thickness + 2 * CapOverhang}, {middle, top + CapHeight * 0.5f, Thickness * 0.5f});
        Piece(trim, Mat4::Identity(), {length, SkirtingHeight, SkirtingDepth},
              {middle, SkirtingHeight * 0.5f, Thickness + SkirtingDepth * 0.5f});
        trimMesh = Mesh::Merge(trim);
    }
    auto* trim = scene.CreateObject("WallTrim", &side)->AddComponent<MeshRenderer>();
    trim->SetMesh(trimMesh);
    trim->SetMaterial(Trim());
    changer.AddTrimRendererToChange(trim);
}

void AddRunParts(Parts& parts, const Mat4& side, float x0, float x1, bool low) {
    const float length = x1 - x0;
    if (length <= 0.001f) return;
    const float middle = (x0 + x1) * 0.5f;
    const float top = low ? LowHeight : Height;
    // The collider's box, square to the shell: a side across x or along z.
    const Vec3 center = side.MultiplyPoint({middle, Height * 0.5f, Thickness * 0.5f});
    const Vec3 along = side.MultiplyVector({1, 0, 0});
    // Box sizes can't carry a rotation, so a quarter-turned side, whose local x lands on z, swaps
    // length and thickness instead.
    const bool acrossX = std::fabs(along.x) > std::fabs(along.z);
    parts.colliders.push_back({center, acrossX ? Vec3{length, Height, Thickness} : Vec3{Thickness, Height, length}});
    Piece(parts.surface, side, {length, top + PlinthDepth, Thickness}, {middle, (top - PlinthDepth) * 0.5f, Thickness * 0.5f});
    Piece(parts.trim, side, {length, CapHeight, Thickness + 2 * CapOverhang}, {middle, top + CapHeight * 0.5f, Thickness * 0.5f});
    Piece(parts.trim, side, {length, SkirtingHeight, SkirtingDepth}, {middle, SkirtingHeight * 0.5f, Thickness + SkirtingDepth * 0.5f});
}

void AddPostParts(Parts& parts, const Mat4& side, float x, float z, float width, float depth, float top) {
    // Like the wall's body, the post goes on below the floor by PlinthDepth. It adds no collider.
    Piece(parts.trim, side, {width, top + PlinthDepth, depth}, {x, (top - PlinthDepth) * 0.5f, z});
}

// For sides turned in quarter turns Forward().z is about 1, 0 or -1, so just one of the four
// passes.
bool FacesAwayFromCamera(const Transform& side) { return side.Forward().z > 0.7f; }

}  // namespace hw::WallPieces
