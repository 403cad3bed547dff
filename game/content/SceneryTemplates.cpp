// The scenery of the catalogue: blocks and walls, stairs, the storehouse's shelves, the hall's
// cola machines and holograms, the garden's trees and grass, and the spawn point.
//
// None of them has behaviour. They stand on the floor at their cell's centre, the wide ones
// over their own cell and the next one towards +x (before turning). Blocks and stairs fill
// their cells, so a rolling puzzle ball stops at cell borders in front of them; props block
// where they are seen. The one solid box of each lies on the root, on the default layer, where
// shots, the ball and the hero's look-ahead meet it; grass blocks nothing. All but the spawn
// point, which draws nothing, are marked static and join the room's combined meshes; the
// hologram's turning emblem alone draws apart. (game/level/Catalogue.md has the rules
// in one place.)
//
// Each look is a function of its own; colours follow ART_DIRECTION.md: props a step lighter
// or more saturated than the floor, one dominant colour and at most two accents, and nothing
// glows, since a glow would read as danger, treasure or something to use.

#include <array>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mat4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/ContentShapes.h"
#include "game/content/ContentTemplates.h"
#include "game/content/Layers.h"
#include "game/level/LevelObjectType.h"

namespace hw {

namespace {
using enum LevelObjectType;
using ContentShapes::Plain;

std::string Name(LevelObjectType type) { return LevelObjectTypeName(type); }

// ---- Palette ----
namespace Palette {
// Blocks: the lab's wall panels a step lighter, with slate trim.
const Color Block = Color::Hex(0x8593A8);
const Color BlockTop = Color::Hex(0xA4B0C2);
const Color BlockTrim = Color::Hex(0x2B3440);
const Color LowBlock = Color::Hex(0x9AA6B6);
const Color LowBlockTop = Color::Hex(0xB9C3D0);
// Stairs: concrete with hazard noses.
const Color Stairs = Color::Hex(0xA3A7AE);
const Color StairsNose = Color::Hex(0xE8B23A);
const Color Rail = Color::Hex(0x3B4350);
// Shelves: an orange steel rack, dark boards, cardboard and a blue bin.
const Color RackSteel = Color::Hex(0xD9822B);
const Color RackBoard = Color::Hex(0x4A3526);
const Color Cardboard = Color::Hex(0xC9A46A);
const Color Bin = Color::Hex(0x3F7CC0);
// Cola machine: red with a white front.
const Color Cola = Color::Hex(0xD7263D);
const Color ColaFront = Color::Hex(0xF1F1EE);
const Color ColaDark = Color::Hex(0x2A2228);
const Color Can1 = Color::Hex(0xE3B23C);
const Color Can2 = Color::Hex(0x4D7CC7);
// Hologram: a dark projector and a pale, see-through emblem (lit, never glowing).
const Color Projector = Color::Hex(0x5A6474);
const Color ProjectorRim = Color::Hex(0xC9A227);
const Color Hologram = Color::Hex(0x8FB0FF, 0.8f);
const Color HologramBeam = Color::Hex(0x8FB0FF, 0.25f);
// Garden: a weathered trunk, a crown greener than the lawn, blades brighter than it.
const Color Trunk = Color::Hex(0x6B4F36);
const Color Crown = Color::Hex(0x7CC35A);
const Color CrownDark = Color::Hex(0x4F8F3A);
const Color Blade = Color::Hex(0x86D45C);
const Color BladeDark = Color::Hex(0x5FAE45);
}  // namespace Palette

// ---- Shapes ----

GameObject* Piece(Scene& scene, GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh, const Vec3& at,
                  const std::shared_ptr<Material>& material, const Vec3& euler = Vec3::Zero()) {
    GameObject* object = scene.CreateObject(name, &parent.transform());
    object->transform().SetLocalPosition(at);
    if (euler != Vec3::Zero()) object->transform().SetLocalEulerAngles(euler);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->SetMaterial(material);
    return object;
}

// The one box mesh of its size, never edited: a room built again batches the same meshes.
GameObject* Cube(Scene& scene, GameObject& parent, const std::string& name, const Vec3& size, const Vec3& at,
                 const std::shared_ptr<Material>& material) {
    return Piece(scene, parent, name, Mesh::SharedBox(size), at, material);
}

// The one solid box of a blocking object, standing on the floor.
void Solid(GameObject& root, const Vec3& size, const Vec3& centre) {
    auto* box = root.AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
}

// How far a wide object reaches: its own cell and the next one towards +x.
constexpr float WideOffset = 0.5f;

// ---- Blocks and walls ----

// A low block: a knee-high concrete slab with a lighter top, as wide as `cells`.
// The single one draws both boxes itself, from one mesh of a sub-mesh each: a room holds many
// of them, and each box was an object and a renderer to build, batch and tear down. The boxes
// only rise from the block's foot, so every vertex lands exactly where the room's batch put it
// when they were objects of their own.
void SingleLowBlockLook(GameObject& root) {
    static const std::shared_ptr<Mesh> s_mesh = Mesh::Merge(
        {{Mesh::SharedBox({1, 0.42f, 1}), Mat4::Translation({0, 0.21f, 0})},
         {Mesh::SharedBox({1 - 0.08f, 0.08f, 0.92f}), Mat4::Translation({0, 0.46f, 0})}},
        true);
    auto* renderer = root.AddComponent<MeshRenderer>();
    renderer->SetMesh(s_mesh);
    renderer->SetMaterials({Plain("LowBlock", Palette::LowBlock), Plain("LowBlockTop", Palette::LowBlockTop)});
}

void LowBlockLook(Scene& scene, GameObject& root, int cells) {
    const float width = static_cast<float>(cells);
    const float x = cells > 1 ? WideOffset : 0.0f;
    Cube(scene, root, "Model", {width, 0.42f, 1}, {x, 0.21f, 0}, Plain("LowBlock", Palette::LowBlock));
    Cube(scene, root, "Top", {width - 0.08f, 0.08f, 0.92f}, {x, 0.46f, 0}, Plain("LowBlockTop", Palette::LowBlockTop));
    // A seam between the two halves of the wide one.
    if (cells > 1)
        Cube(scene, root, "Seam", {0.06f, 0.09f, 0.94f}, {x, 0.465f, 0}, Plain("BlockTrim", Palette::BlockTrim));
}

// Blocks that build walls inside a room stand half as high as the room's walls, so that a row
// of them on the camera's side never hides what stands behind it.
constexpr float WallBlockHeight = 1.25f;

enum class WallBlock { Center, Side, Corner };

// Panels with a cap on top, skirting and a seam on the faces that face the room:
//   Side, a piece of a wall that runs along x: its faces are the front and the back; its left and
//   right join the next piece, seamless.
//   Corner, the post that ends or turns such a run: every face, dark posts on its edges and a
//   broad cap.
//   Center, a block that stands free: every face, and a raised panel on its cap.
void WallBlockLook(Scene& scene, GameObject& root, WallBlock kind) {
    constexpr float Height = WallBlockHeight;
    auto trim = Plain("BlockTrim", Palette::BlockTrim);
    Cube(scene, root, "Model", {1, Height, 1}, {0, Height * 0.5f, 0}, Plain("Block", Palette::Block));
    const bool broad = kind == WallBlock::Corner;
    Cube(scene, root, "Cap", {broad ? 1.06f : 1.02f, broad ? 0.16f : 0.12f, broad ? 1.06f : 1.02f},
         {0, Height - (broad ? 0.06f : 0.06f), 0}, Plain("BlockTop", Palette::BlockTop));
    struct Face {
        const char* name;
        Vec3 normal;
        bool shown;
    };
    const bool all = kind != WallBlock::Side;
    const Face list[] = {{"Front", {0, 0, -1}, true}, {"Back", {0, 0, 1}, true}, {"Left", {-1, 0, 0}, all}, {"Right", {1, 0, 0}, all}};
    for (const Face& face : list) {
        if (!face.shown) continue;
        const bool alongX = face.normal.z != 0;
        const Vec3 skirting = alongX ? Vec3{1.0f, 0.15f, 0.06f} : Vec3{0.06f, 0.15f, 1.0f};
        const Vec3 seam = alongX ? Vec3{1.0f, 0.06f, 0.04f} : Vec3{0.04f, 0.06f, 1.0f};
        Cube(scene, root, std::string(face.name) + "Skirting", skirting, face.normal * 0.5f + Vec3{0, 0.075f, 0}, trim);
        Cube(scene, root, std::string(face.name) + "Seam", seam, face.normal * 0.51f + Vec3{0, Height * 0.55f, 0}, trim);
    }
    if (kind == WallBlock::Corner) {
        for (float x : {-0.47f, 0.47f})
            for (float z : {-0.47f, 0.47f})
                Cube(scene, root, "Post", {0.12f, Height - 0.14f, 0.12f}, {x, (Height - 0.14f) * 0.5f, z}, trim);
    }
    // Raised and lighter than the cap, in a thin dark frame: a dark square on top would read
    // as a hole.
    if (kind == WallBlock::Center) {
        Cube(scene, root, "PanelFrame", {0.66f, 0.04f, 0.66f}, {0, Height + 0.02f, 0}, trim);
        Cube(scene, root, "Panel", {0.58f, 0.08f, 0.58f}, {0, Height + 0.04f, 0}, Plain("BlockPanel", Palette::LowBlockTop));
    }
}

// ---- Stairs ----

// A flight of five steps rising towards +z to half the wall's height, hazard-yellow noses and a
// rail on either side. The flight blocks like a block: the hero does not climb it.
void StairsLook(Scene& scene, GameObject& root) {
    constexpr int Steps = 5;
    constexpr float Rise = 0.25f;
    constexpr float Run = 1.0f / Steps;
    auto stone = Plain("Stairs", Palette::Stairs);
    auto nose = Plain("StairsNose", Palette::StairsNose);
    for (int i = 0; i < Steps; ++i) {
        const float height = Rise * static_cast<float>(i + 1);
        const float z = -0.5f + Run * (static_cast<float>(i) + 0.5f);
        // Each step reaches down to the floor, so the flight is solid from the side.
        Cube(scene, root, "Step" + std::to_string(i + 1), {0.86f, height, Run}, {0, height * 0.5f, z}, stone);
        Cube(scene, root, "Nose" + std::to_string(i + 1), {0.86f, 0.05f, 0.06f}, {0, height - 0.025f, z - Run * 0.5f + 0.03f},
             nose);
    }
    auto rail = Plain("StairsRail", Palette::Rail);
    for (float x : {-0.46f, 0.46f}) {
        Cube(scene, root, "RailPost", {0.07f, 1.0f, 0.07f}, {x, 0.5f, -0.42f}, rail);
        Cube(scene, root, "RailPostTop", {0.07f, 0.6f, 0.07f}, {x, Rise * Steps + 0.3f, 0.42f}, rail);
        Piece(scene, root, "Rail", Mesh::Box({0.07f, 0.07f, 1.1f}), {x, 1.15f, 0}, rail, {-22, 0, 0});
    }
}

// ---- Storehouse ----

// A rack of orange steel with three dark boards, crates and a bin on them, `cells` long and
// half a cell deep, its back on the cell's +z half.
constexpr float ShelfHeight = 1.9f;
constexpr float ShelfDepth = 0.55f;
constexpr float ShelfBackZ = 0.5f - ShelfDepth * 0.5f;

void ShelfLook(Scene& scene, GameObject& root, int cells) {
    constexpr float Height = ShelfHeight;
    constexpr float Depth = ShelfDepth;
    constexpr float BackZ = ShelfBackZ;
    const float length = static_cast<float>(cells) - 0.1f;
    const float x0 = cells > 1 ? WideOffset : 0.0f;
    auto steel = Plain("RackSteel", Palette::RackSteel);
    auto board = Plain("RackBoard", Palette::RackBoard);
    for (int post = 0; post <= cells; ++post) {
        const float x = x0 - length * 0.5f + length * static_cast<float>(post) / static_cast<float>(cells);
        for (float dz : {-Depth * 0.5f + 0.04f, Depth * 0.5f - 0.04f})
            Cube(scene, root, "Upright", {0.08f, Height, 0.08f}, {x, Height * 0.5f, BackZ + dz}, steel);
    }
    const float boards[] = {0.12f, 0.75f, 1.38f};
    for (float y : boards) Cube(scene, root, "Board", {length, 0.06f, Depth}, {x0, y, BackZ}, board);
    // What is stored: a crate, a bin and two small boxes per cell, alternating along the rack.
    auto card = Plain("Cardboard", Palette::Cardboard);
    auto bin = Plain("StorageBin", Palette::Bin);
    for (int c = 0; c < cells; ++c) {
        const float cx = x0 - length * 0.5f + (static_cast<float>(c) + 0.5f) * length / static_cast<float>(cells);
        const bool even = c % 2 == 0;
        Cube(scene, root, "Crate", {0.42f, 0.38f, 0.42f}, {cx + (even ? -0.16f : 0.16f), 0.15f + 0.19f, BackZ}, card);
        Cube(scene, root, "Bin", {0.34f, 0.3f, 0.44f}, {cx + (even ? 0.2f : -0.2f), 0.78f + 0.15f, BackZ}, bin);
        Cube(scene, root, "SmallBox", {0.24f, 0.22f, 0.3f}, {cx - 0.22f, 1.41f + 0.11f, BackZ}, card);
        Cube(scene, root, "SmallBox", {0.22f, 0.3f, 0.3f}, {cx + 0.12f, 1.41f + 0.15f, BackZ}, card);
    }
}

// ---- Hall ----

// A vending machine: a tall red cabinet, its white front showing rows of cans behind dark
// glass, and a dark drawer at the bottom.
void ColaLook(Scene& scene, GameObject& root) {
    constexpr float Height = 1.75f;
    const float front = -0.3f;
    Cube(scene, root, "Model", {0.8f, Height, 0.6f}, {0, Height * 0.5f, 0}, Plain("Cola", Palette::Cola));
    Cube(scene, root, "Front", {0.5f, 1.05f, 0.04f}, {-0.08f, 1.05f, front - 0.01f}, Plain("ColaFront", Palette::ColaFront));
    auto dark = Plain("ColaDark", Palette::ColaDark);
    Cube(scene, root, "Drawer", {0.5f, 0.16f, 0.05f}, {-0.08f, 0.28f, front - 0.015f}, dark);
    Cube(scene, root, "Keypad", {0.14f, 0.4f, 0.04f}, {0.26f, 1.1f, front - 0.01f}, dark);
    auto cans = std::array{Plain("ColaCan", Palette::Cola), Plain("ColaCanGold", Palette::Can1), Plain("ColaCanBlue", Palette::Can2)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Vec3 at{-0.24f + 0.16f * static_cast<float>(col), 0.72f + 0.3f * static_cast<float>(row), front - 0.05f};
            Piece(scene, root, "Can", Mesh::Cylinder(0.05f, 0.16f, 10), at, cans[static_cast<size_t>((row + col) % 3)]);
        }
    }
}

// A round projector in the hall's gold trim with a pale emblem turning and bobbing over it.
void HologramLook(Scene& scene, GameObject& root) {
    Piece(scene, root, "Model", Mesh::Cylinder(0.36f, 0.3f, 20), {0, 0.15f, 0}, Plain("Projector", Palette::Projector));
    Piece(scene, root, "Rim", Mesh::Cylinder(0.38f, 0.05f, 20), {0, 0.31f, 0}, Plain("ProjectorRim", Palette::ProjectorRim));
    Piece(scene, root, "Lens", Mesh::Cylinder(0.14f, 0.04f, 16), {0, 0.35f, 0}, Plain("ProjectorLens", Palette::Rail));
    auto light = ContentShapes::Named("Hologram", ShaderKind::Transparent, Palette::Hologram);
    auto beam = ContentShapes::Named("HologramBeam", ShaderKind::Transparent, Palette::HologramBeam);
    Piece(scene, root, "Beam", Mesh::Cone(0.34f, 0.9f, 20), {0, 0.8f, 0}, beam, {180, 0, 0});
    GameObject* emblem = scene.CreateObject("Emblem", &root.transform());
    emblem->transform().SetLocalPosition({0, 1.35f, 0});
    // A diamond of two cones, and a ring of four small blocks round it.
    Piece(scene, *emblem, "Upper", Mesh::Cone(0.3f, 0.42f, 4), {0, 0.21f, 0}, light);
    Piece(scene, *emblem, "Lower", Mesh::Cone(0.3f, 0.42f, 4), {0, -0.21f, 0}, light, {180, 0, 0});
    for (int i = 0; i < 4; ++i) {
        const float angle = 90.0f * static_cast<float>(i) + 45.0f;
        GameObject* arm = scene.CreateObject("Orbit", &emblem->transform());
        arm->transform().SetLocalEulerAngles({0, angle, 0});
        Cube(scene, *arm, "Mark", {0.1f, 0.1f, 0.1f}, {0, 0, 0.46f}, light);
    }
}

// The emblem turns once in six seconds and bobs a little.
AnimatorControllerPtr HologramStates() {
    static AnimatorControllerPtr s_controller = [] {
        auto spin = std::make_shared<AnimationClip>("Spin", true);
        spin->EulerRotation("Emblem", {{0, {0, 0, 0}}, {6, {0, 360, 0}}});
        spin->Position("Emblem", {{0, {0, 1.35f, 0}}, {1.5f, {0, 1.45f, 0}}, {3, {0, 1.35f, 0}}, {4.5f, {0, 1.45f, 0}},
                                  {6, {0, 1.35f, 0}}});
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Spin", spin);
        return AnimatorControllerPtr(controller);
    }();
    return s_controller;
}

// ---- Garden ----

// A small round tree: a short trunk and a crown of three balls, the lower ones darker.
void TreeLook(Scene& scene, GameObject& root) {
    auto wood = Plain("Trunk", Palette::Trunk);
    Piece(scene, root, "Trunk", Mesh::Cylinder(0.13f, 1.1f, 10), {0, 0.55f, 0}, wood);
    Piece(scene, root, "Roots", Mesh::Cone(0.24f, 0.2f, 10), {0, 0.1f, 0}, wood);
    auto crown = Plain("Crown", Palette::Crown);
    auto shade = Plain("CrownDark", Palette::CrownDark);
    Piece(scene, root, "CrownLeft", Mesh::Sphere(0.34f, 14, 9), {-0.22f, 1.15f, -0.1f}, shade);
    Piece(scene, root, "CrownRight", Mesh::Sphere(0.32f, 14, 9), {0.24f, 1.12f, 0.08f}, shade);
    Piece(scene, root, "Crown", Mesh::Sphere(0.44f, 16, 10), {0, 1.45f, 0}, crown);
}

// Clumps of grass over `cells` cells: low rounded mounds in two greens with a few blades
// standing out of them. Nothing stops the hero, his shots or the ball here.
void GrassLook(Scene& scene, GameObject& root, int cells) {
    auto blade = Plain("GrassBlade", Palette::Blade);
    auto dark = Plain("GrassBladeDark", Palette::BladeDark);
    // Fixed spots per cell, so every clump looks the same and the combined mesh stays small.
    const Vec3 mounds[] = {{-0.2f, 0, -0.15f}, {0.18f, 0, -0.2f}, {0.05f, 0, 0.2f}};
    const Vec3 blades[] = {{-0.3f, 0, -0.05f}, {-0.08f, 0, -0.28f}, {0.3f, 0, -0.05f}, {0.2f, 0, 0.3f}, {-0.12f, 0, 0.3f}};
    for (int c = 0; c < cells; ++c) {
        const Vec3 cell{static_cast<float>(c), 0, 0};
        int i = 0;
        for (const Vec3& spot : mounds) {
            GameObject* mound = Piece(scene, root, "Mound", Mesh::Sphere(0.22f, 12, 8), cell + spot, i == 1 ? dark : blade);
            mound->transform().SetLocalScale({1.0f, 0.6f, 1.0f});
            ++i;
        }
        i = 0;
        for (const Vec3& spot : blades) {
            const float height = 0.32f + 0.06f * static_cast<float>(i % 3);
            Piece(scene, root, "Blade", Mesh::Cone(0.06f, height, 6), cell + spot + Vec3{0, height * 0.5f, 0}, i % 2 ? dark : blade,
                  {i % 2 ? 12.0f : -12.0f, 72.0f * static_cast<float>(i), 0});
            ++i;
        }
    }
}

// ---- Registration ----

GameObject* Begin(Scene& scene, LevelObjectType type) { return scene.CreateObject(Name(type)); }

// Scenery that never moves draws with the room's combined meshes.
GameObject* Finish(GameObject* root) {
    ContentShapes::MarkStatic(*root, Layers::Default);
    return root;
}

GameObject* BuildLowBlock(Scene& scene, LevelObjectType type, int cells) {
    GameObject* root = Begin(scene, type);
    if (cells == 1)
        SingleLowBlockLook(*root);
    else
        LowBlockLook(scene, *root, cells);
    Solid(*root, {static_cast<float>(cells), 0.5f, 1}, {cells > 1 ? WideOffset : 0.0f, 0.25f, 0});
    return Finish(root);
}

GameObject* BuildWallBlock(Scene& scene, LevelObjectType type, WallBlock kind) {
    GameObject* root = Begin(scene, type);
    WallBlockLook(scene, *root, kind);
    Solid(*root, {1, WallBlockHeight, 1}, {0, WallBlockHeight * 0.5f, 0});
    return Finish(root);
}

GameObject* BuildStairs(Scene& scene) {
    GameObject* root = Begin(scene, Stairs);
    StairsLook(scene, *root);
    Solid(*root, {1, 1.25f, 1}, {0, 0.625f, 0});
    return Finish(root);
}

GameObject* BuildShelf(Scene& scene, LevelObjectType type, int cells) {
    GameObject* root = Begin(scene, type);
    ShelfLook(scene, *root, cells);
    Solid(*root, {static_cast<float>(cells) - 0.1f, ShelfHeight, ShelfDepth},
          {cells > 1 ? WideOffset : 0.0f, ShelfHeight * 0.5f, ShelfBackZ});
    return Finish(root);
}

GameObject* BuildCola(Scene& scene) {
    GameObject* root = Begin(scene, Cola);
    ColaLook(scene, *root);
    Solid(*root, {0.8f, 1.75f, 0.6f}, {0, 0.875f, 0});
    return Finish(root);
}

GameObject* BuildHologram(Scene& scene) {
    GameObject* root = Begin(scene, Hologram);
    HologramLook(scene, *root);
    // Only the projector stops anything; the light is only light.
    Solid(*root, {0.76f, 0.36f, 0.76f}, {0, 0.18f, 0});
    Finish(root);
    // The emblem turns, so it draws on its own, in one piece.
    Transform* emblem = root->transform().Find("Emblem");
    ContentShapes::MergeLook(emblem->gameObject());
    std::vector<Transform*> open{emblem};
    while (!open.empty()) {
        Transform* t = open.back();
        open.pop_back();
        t->gameObject().SetStatic(false);
        for (Transform* child : t->Children()) open.push_back(child);
    }
    root->AddComponent<Animator>()->SetController(HologramStates());
    return root;
}

GameObject* BuildTree(Scene& scene) {
    GameObject* root = Begin(scene, TreeSmall);
    TreeLook(scene, *root);
    // Round the trunk and under the crown, where the hero would brush the leaves.
    Solid(*root, {0.6f, 1.9f, 0.6f}, {0, 0.95f, 0});
    return Finish(root);
}

GameObject* BuildGrass(Scene& scene, LevelObjectType type, int cells) {
    GameObject* root = Begin(scene, type);
    GrassLook(scene, *root, cells);
    return Finish(root);
}

// Where the hero arrives without a door (a new game, Continue, a teleport, a restart): the room
// builder finds it by its tag. It draws nothing in the game; the level editor marks it.
GameObject* BuildSpawnPoint(Scene& scene) {
    GameObject* root = Begin(scene, SpawnPoint);
    root->SetTag("SpawnPoint");
    return root;
}
}  // namespace

void RegisterSceneryTemplates(Runtime& runtime) {
    runtime.RegisterTemplate(Name(LowBlock), [](Scene& s) { return BuildLowBlock(s, LowBlock, 1); });
    runtime.RegisterTemplate(Name(LowBlockWide), [](Scene& s) { return BuildLowBlock(s, LowBlockWide, 2); });
    runtime.RegisterTemplate(Name(BlockCenter), [](Scene& s) { return BuildWallBlock(s, BlockCenter, WallBlock::Center); });
    runtime.RegisterTemplate(Name(BlockSide), [](Scene& s) { return BuildWallBlock(s, BlockSide, WallBlock::Side); });
    runtime.RegisterTemplate(Name(BlockCorner), [](Scene& s) { return BuildWallBlock(s, BlockCorner, WallBlock::Corner); });
    runtime.RegisterTemplate(Name(Stairs), BuildStairs);
    runtime.RegisterTemplate(Name(Shelf), [](Scene& s) { return BuildShelf(s, Shelf, 1); });
    runtime.RegisterTemplate(Name(ShelfWide), [](Scene& s) { return BuildShelf(s, ShelfWide, 2); });
    runtime.RegisterTemplate(Name(Cola), BuildCola);
    runtime.RegisterTemplate(Name(Hologram), BuildHologram);
    runtime.RegisterTemplate(Name(TreeSmall), BuildTree);
    runtime.RegisterTemplate(Name(Grass), [](Scene& s) { return BuildGrass(s, Grass, 1); });
    runtime.RegisterTemplate(Name(GrassWide), [](Scene& s) { return BuildGrass(s, GrassWide, 2); });
    runtime.RegisterTemplate(Name(SpawnPoint), BuildSpawnPoint);
}

}  // namespace hw
