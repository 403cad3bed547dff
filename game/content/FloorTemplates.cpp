// Floors: the one-piece quads with a plate per cell, the lower grounds under single pieces, the
// single pieces and cubes, the puzzle cubes, and the puzzle floor under the ball. All of them
// are the floor (layer Floor) and are marked static; the quad's plates and the pieces the room
// builder lays are stood on through its long boxes, the rest through their own plates.

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Mat4.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/content/ContentShapes.h"
#include "game/content/ContentTemplates.h"
#include "game/content/FloorPieces.h"
#include "game/content/Layers.h"
#include "game/content/TemplateNames.h"
#include "game/level/FloorPlan.h"
#include "game/level/LevelObjectType.h"

namespace hw {

namespace {
constexpr float PlateThickness = FloorPlan::PlateSize.y;

// The quad's plates are named by the plate formula of the cell they lie under; a row of the
// quad is a row of its plate numbers. The plates are drawn only: the room builder stands the
// hero on the ones that show, as a few long boxes.
GameObject* BuildQuad(Scene& scene, const char* name, int width, int height) {
    GameObject* root = scene.CreateObject(name);
    GameObject* floor = scene.CreateObject("floor", &root->transform());
    auto material = ContentShapes::Plain("RoomDefault", {0.55f, 0.57f, 0.62f, 1});
    for (int x = 0; x < width; ++x) {
        for (int z = 0; z < height; ++z) {
            Vec3 at{static_cast<float>(x) + 0.5f - static_cast<float>(width) * 0.5f, -PlateThickness * 0.5f,
                    static_cast<float>(z) + 0.5f - static_cast<float>(height) * 0.5f};
            ContentShapes::Box(scene, &floor->transform(), FloorPlan::PlateName(FloorPlan::PlateNumber({x, z}, width)),
                               {1, PlateThickness, 1}, at, material, false);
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

// ---- Floor pieces and cubes ----
//
// A piece is a cube of floor: its top is the floor of one cell (the solid plate, on the floor
// layer), its sides go down a unit into the pit, so a hole beside it shows a wall, not a gap.
// Cubes differ by the edges that face a pit: a light lip runs along each of them, where the
// hero must not step. Rims are given for the cube turned by 0; the room builder and the
// designers turn the cube to fit.

// Sides of a cube (+z is N), the bits of Direction.
enum Side : int { N = 1, E = 2, S = 4, W = 8 };
// Corners, for the notches where only a diagonal neighbour is a pit.
enum Corner : int { NE = 1, SE = 2, SW = 4, NW = 8 };
enum class Decor { None, Cracks, Grate };

struct CubeLook {
    int rims = 0;
    int notches = 0;
    Decor decor = Decor::None;
};

// FloorCube1 to FloorCube11 (and FloorPuzzleCube1 to 10, the same in the puzzle's colours).
constexpr CubeLook c_CubeLooks[] = {
    {},                       // 1 plain
    {N | E},                  // 2 outer corner
    {N},                      // 3 one edge
    {N | E | S | W},          // 4 island
    {0, NE},                  // 5 inner corner
    {N | S},                  // 6 walkway
    {N | S | W},              // 7 walkway's end
    {0, NE | NW},             // 8 two inner corners
    {0, NE | SE | SW | NW},   // 9 crossing
    {0, 0, Decor::Cracks},    // 10 cracked
    {0, 0, Decor::Grate},     // 11 grate
};

struct FloorColors {
    Color top;
    Color lip;
    Color mark;
};
const FloorColors c_FloorColors{Color::Hex(0x8E9AA8), Color::Hex(0xE4E8EE), Color::Hex(0x5E6876)};
const FloorColors c_PuzzleColors{Color::Hex(0x6C86AE), Color::Hex(0xDCE6F5), Color::Hex(0x4E6488)};

constexpr float CubeDepth = 1.0f;
constexpr float LipWidth = 0.08f;

// One box for the whole cube, so that a room laid piece by piece costs a draw per piece; the
// solid plate is only its top.
void CubeBody(Scene& scene, GameObject& root, const std::string& palette, const FloorColors& colors) {
    GameObject* piece = ContentShapes::Box(scene, &root.transform(), "piece", {1, CubeDepth, 1}, {0, -CubeDepth * 0.5f, 0},
                                           ContentShapes::Plain(palette + "Top", colors.top), false);
    auto* plate = piece->AddComponent<BoxCollider>();
    plate->SetSize({1, PlateThickness, 1});
    plate->SetCenter({0, CubeDepth * 0.5f - PlateThickness * 0.5f, 0});
    piece->SetLayer(Layers::Floor);
}

// The lips of the rims and the notches, lying on the top.
void CubeEdges(const CubeLook& look, std::vector<Mesh::Part>& lips) {
    constexpr float Edge = 0.5f - LipWidth * 0.5f;
    auto lip = [&](const Vec3& size, const Vec3& at) { lips.push_back({Mesh::SharedBox(size), Mat4::TRS(at, Quat::Identity(), Vec3::One())}); };
    const struct {
        int side;
        Vec3 size;
        Vec3 at;
    } rims[] = {{N, {1, 0.02f, LipWidth}, {0, 0.01f, Edge}},
                {E, {LipWidth, 0.02f, 1}, {Edge, 0.01f, 0}},
                {S, {1, 0.02f, LipWidth}, {0, 0.01f, -Edge}},
                {W, {LipWidth, 0.02f, 1}, {-Edge, 0.01f, 0}}};
    for (const auto& rim : rims)
        if (look.rims & rim.side) lip(rim.size, rim.at);
    const struct {
        int corner;
        float x, z;
    } notches[] = {{NE, 1, 1}, {SE, 1, -1}, {SW, -1, -1}, {NW, -1, 1}};
    constexpr float Notch = 0.24f;
    for (const auto& notch : notches) {
        if (!(look.notches & notch.corner)) continue;
        // An L of two short lips round the corner.
        const float x = notch.x * (0.5f - Notch * 0.5f);
        const float z = notch.z * (0.5f - Notch * 0.5f);
        lip({Notch, 0.02f, LipWidth}, {x, 0.01f, notch.z * Edge});
        lip({LipWidth, 0.02f, Notch}, {notch.x * Edge, 0.01f, z});
    }
}

void CubeDecor(Decor decor, std::vector<Mesh::Part>& marks) {
    auto mark = [&](const Vec3& size, const Vec3& at, float yaw) {
        marks.push_back({Mesh::SharedBox(size), Mat4::TRS(at, Quat::Euler(0, yaw, 0), Vec3::One())});
    };
    if (decor == Decor::Cracks) {
        mark({0.55f, 0.02f, 0.05f}, {-0.08f, 0.01f, 0.1f}, 28);
        mark({0.3f, 0.02f, 0.05f}, {0.2f, 0.01f, -0.12f}, -40);
    } else if (decor == Decor::Grate) {
        for (int i = 0; i < 4; ++i) mark({0.62f, 0.02f, 0.07f}, {0, 0.01f, -0.24f + 0.16f * static_cast<float>(i)}, 0);
    }
}

// A cube's look in one mesh: the body, the lips, the marks, each a sub-mesh with its material;
// each slot also on its own, for the pieces of a room merged into one mesh.
struct CubeMesh {
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Mesh>> slots;
};

CubeMesh MakeCubeMesh(const std::string& palette, const FloorColors& colors, const CubeLook& look) {
    std::vector<Mesh::Part> lips, marks;
    CubeEdges(look, lips);
    CubeDecor(look.decor, marks);
    CubeMesh made;
    std::vector<Mesh::Part> slots{{Mesh::SharedBox({1, CubeDepth, 1}), Mat4::TRS({0, -CubeDepth * 0.5f, 0}, Quat::Identity(), Vec3::One())}};
    made.materials.push_back(ContentShapes::Plain(palette + "Top", colors.top));
    if (!lips.empty()) {
        slots.push_back({Mesh::Merge(lips), Mat4::Identity()});
        made.materials.push_back(ContentShapes::Plain(palette + "Lip", colors.lip));
    }
    if (!marks.empty()) {
        slots.push_back({Mesh::Merge(marks), Mat4::Identity()});
        made.materials.push_back(ContentShapes::Plain(palette + "Mark", colors.mark));
    }
    made.mesh = Mesh::Merge(slots, true);
    for (const Mesh::Part& slot : slots) made.slots.push_back(Mesh::Merge({slot}));
    return made;
}

// What a cube type looks like: FloorCube1 to 11 and the plain Floor in the floor's colours, the
// puzzle cubes in the puzzle's.
struct CubeKind {
    const char* palette;
    const FloorColors* colors;
    CubeLook look;
};

std::optional<CubeKind> CubeKindOf(LevelObjectType type) {
    const int t = static_cast<int>(type);
    if (type == LevelObjectType::Floor) return CubeKind{"FloorCube", &c_FloorColors, {}};
    if (t >= static_cast<int>(LevelObjectType::FloorCube1) && t <= static_cast<int>(LevelObjectType::FloorCube9))
        return CubeKind{"FloorCube", &c_FloorColors, c_CubeLooks[t - static_cast<int>(LevelObjectType::FloorCube1)]};
    if (type == LevelObjectType::FloorCube10) return CubeKind{"FloorCube", &c_FloorColors, c_CubeLooks[9]};
    if (type == LevelObjectType::FloorCube11) return CubeKind{"FloorCube", &c_FloorColors, c_CubeLooks[10]};
    const int puzzle = t - static_cast<int>(LevelObjectType::FloorPuzzleCube1);
    if (puzzle >= 0 && puzzle < 10) return CubeKind{"PuzzleCube", &c_PuzzleColors, c_CubeLooks[puzzle]};
    return std::nullopt;
}

// Made once per type.
const CubeMesh* KeptCubeMesh(LevelObjectType type) {
    static std::unordered_map<int, CubeMesh> s_looks;
    auto kept = s_looks.find(static_cast<int>(type));
    if (kept != s_looks.end()) return &kept->second;
    std::optional<CubeKind> kind = CubeKindOf(type);
    if (!kind) return nullptr;
    return &s_looks.emplace(static_cast<int>(type), MakeCubeMesh(kind->palette, *kind->colors, kind->look)).first->second;
}

// A room laid piece by piece holds dozens of cubes; one placed by a designer is one object,
// drawn and stood on. The solid plate is only the top of the cube.
GameObject* BuildCube(Scene& scene, LevelObjectType type) {
    const CubeMesh& look = *KeptCubeMesh(type);
    GameObject* root = scene.CreateObject(LevelObjectTypeName(type));
    auto* renderer = root->AddComponent<MeshRenderer>();
    renderer->SetMesh(look.mesh);
    renderer->SetMaterials(look.materials);
    auto* plate = root->AddComponent<BoxCollider>();
    plate->SetSize({1, PlateThickness, 1});
    plate->SetCenter({0, -PlateThickness * 0.5f, 0});
    ContentShapes::MarkStatic(*root, Layers::Floor);
    return root;
}

void RegisterCube(Runtime& runtime, LevelObjectType type) {
    runtime.RegisterTemplate(LevelObjectTypeName(type), [type](Scene& s) { return BuildCube(s, type); });
}

// The merged look of a room's pieces, by material: each sub-mesh holds every piece's slots of
// one material. A room built again lays the same pieces: the last few layouts are kept.
struct PiecesLook {
    std::vector<uint32_t> key;
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
};
constexpr size_t KeptLayouts = 8;

std::vector<uint32_t> LayoutKey(const std::vector<PlacedFloorPiece>& pieces) {
    std::vector<uint32_t> key;
    key.reserve(pieces.size() * 5);
    auto bits = [](float f) {
        uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    for (const PlacedFloorPiece& piece : pieces) {
        key.push_back(static_cast<uint32_t>(piece.type));
        key.push_back(bits(piece.position.x));
        key.push_back(bits(piece.position.y));
        key.push_back(bits(piece.position.z));
        key.push_back(bits(piece.yaw));
    }
    return key;
}

PiecesLook MergePieces(const std::vector<PlacedFloorPiece>& pieces, std::vector<uint32_t> key) {
    struct Placed {
        const CubeMesh* look;
        Mat4 transform;
    };
    std::vector<Placed> placed;
    placed.reserve(pieces.size());
    PiecesLook made;
    made.key = std::move(key);
    for (const PlacedFloorPiece& piece : pieces) {
        const CubeMesh* look = KeptCubeMesh(piece.type);
        if (!look) continue;
        placed.push_back({look, Mat4::TRS(piece.position, Quat::Euler(0, piece.yaw, 0), Vec3::One())});
        for (const auto& material : look->materials)
            if (std::find(made.materials.begin(), made.materials.end(), material) == made.materials.end())
                made.materials.push_back(material);
    }
    made.mesh = std::make_shared<Mesh>();
    Mesh& mesh = *made.mesh;
    for (const auto& material : made.materials) {
        SubMesh run{static_cast<uint32_t>(mesh.Indices.size()), 0};
        for (const Placed& p : placed)
            for (size_t slot = 0; slot < p.look->slots.size(); ++slot)
                if (p.look->materials[slot] == material) {
                    const Mesh& source = *p.look->slots[slot];
                    run.Count += mesh.Append(source, p.transform, {0, static_cast<uint32_t>(source.Indices.size())}).Count;
                }
        mesh.SubMeshes.push_back(run);
    }
    return made;
}

const PiecesLook& KeptPiecesLook(const std::vector<PlacedFloorPiece>& pieces) {
    static std::deque<PiecesLook> s_kept;
    std::vector<uint32_t> key = LayoutKey(pieces);
    auto hit = std::find_if(s_kept.begin(), s_kept.end(), [&](const PiecesLook& k) { return k.key == key; });
    if (hit == s_kept.end()) {
        s_kept.push_front(MergePieces(pieces, std::move(key)));
        if (s_kept.size() > KeptLayouts) s_kept.pop_back();
    } else if (hit != s_kept.begin()) {
        PiecesLook moved = std::move(*hit);
        s_kept.erase(hit);
        s_kept.push_front(std::move(moved));
    }
    return s_kept.front();
}

// Under the puzzle ball's start: a puzzle tile with a ring where the ball sits.
GameObject* BuildPuzzleFloor(Scene& scene) {
    const std::string name = LevelObjectTypeName(LevelObjectType::PuzzleFloor);
    GameObject* root = scene.CreateObject(name);
    CubeBody(scene, *root, "PuzzleCube", c_PuzzleColors);
    auto lip = ContentShapes::Plain("PuzzleCubeLip", c_PuzzleColors.lip);
    ContentShapes::Cylinder(scene, &root->transform(), "Ring", 0.36f, 0.02f, {0, 0.01f, 0}, lip, false);
    ContentShapes::Cylinder(scene, &root->transform(), "RingInside", 0.3f, 0.022f, {0, 0.011f, 0},
                            ContentShapes::Plain("PuzzleCubeTop", c_PuzzleColors.top), false);
    ContentShapes::MarkStatic(*root, Layers::Floor);
    return root;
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

    for (int t = 0; t < LevelObjectTypeCount; ++t)
        if (CubeKindOf(static_cast<LevelObjectType>(t))) RegisterCube(runtime, static_cast<LevelObjectType>(t));
    runtime.RegisterTemplate(LevelObjectTypeName(LevelObjectType::PuzzleFloor), BuildPuzzleFloor);
    // The hole is the missing floor: nothing stands on the cell.
    runtime.RegisterTemplate(LevelObjectTypeName(LevelObjectType::FloorHole),
                             [](Scene& s) { return s.CreateObject(LevelObjectTypeName(LevelObjectType::FloorHole)); });
}

GameObject* BuildFloorPieces(Scene& scene, const std::vector<PlacedFloorPiece>& pieces) {
    const PiecesLook& look = KeptPiecesLook(pieces);
    GameObject* root = scene.CreateObject(FloorPiecesName);
    auto* renderer = root->AddComponent<MeshRenderer>();
    renderer->SetMesh(look.mesh);
    renderer->SetMaterials(look.materials);
    ContentShapes::MarkStatic(*root, Layers::Floor);
    return root;
}

}  // namespace hw
