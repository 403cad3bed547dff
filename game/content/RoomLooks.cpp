/*
 * Turns a room theme into a palette, a pair of lazily built materials and a set of atmosphere
 * settings. A theme's number picks one row in several parallel tables: colours, floor painter,
 * wall painter and name. The painters are pure functions from a texture position to a colour, and
 * the material cache runs them once per theme and then hands out the same shared materials. The
 * atmosphere call reads the same palette row, so textures, fog and camera backdrop agree.
 */
#include "game/content/RoomLooks.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/content/ProceduralTextures.h"

namespace hw {

namespace {

using namespace ProceduralTextures;

// One texture covers Span x Span cells, so its variation does not repeat cell by cell.
constexpr int Span = 4;
// Short form for the noise arguments: detail is written per cell and multiplied up to the whole
// texture, so 16 * S means 16 per cell.
constexpr int S = Span;
// Spread over four cells this is 128 texels per cell. A seam 0.018 of a cell wide on either side
// then covers about 2.3 texels; a much smaller texture would lose the thinnest lines.
constexpr int TextureSize = 512;

// Row order must match the LevelTheme values and the floor, wall and name tables further down. The
// painters also read their row by literal number, so moving a row here means changing them too.
// Fields are filled by position, in the order RoomLook declares them.
const std::array<RoomLook, 6> s_looks = {{
    // None: a clean facility, a little cold.
    {Color::Hex(0x8E9AA8), Color::Hex(0x6F8096), Color::Hex(0x2B3440), Color::Hex(0xFFF6EA), 1.0f,
     Color::Hex(0x7E8AA2), Color::Hex(0x0B0F16), 0.25f},
    // Storehouse: dusty and warm.
    {Color::Hex(0x9C8A72), Color::Hex(0x7A5C3E), Color::Hex(0x3B2A1E), Color::Hex(0xFFE2B0), 1.0f,
     Color::Hex(0x8C7E70), Color::Hex(0x120C08), 0.1f},
    // Hall: formal and bright, polished.
    {Color::Hex(0xC9CED8), Color::Hex(0x3E5A8A), Color::Hex(0xC9A227), Color::Hex(0xDDE8FF), 1.05f,
     Color::Hex(0x7883A0), Color::Hex(0x070A14), 0.55f},
    // Garden: soft and alive.
    {Color::Hex(0x5E9E45), Color::Hex(0x4C6B3C), Color::Hex(0x5A4330), Color::Hex(0xF4FFD8), 1.1f,
     Color::Hex(0x73907A), Color::Hex(0x06100A), 0.05f},
    // ShootingRange: industrial; lit by ambient and lamps only.
    {Color::Hex(0x4A525C), Color::Hex(0x2F353D), Color::Hex(0xF2B705), Color::Hex(0xFFFFFF), 0.0f,
     Color::Hex(0x9AA0AA), Color::Hex(0x08090B), 0.35f},
    // FinalBossDungeon: oppressive, red seams glowing in dark stone.
    {Color::Hex(0x2E2830), Color::Hex(0x2A2630), Color::Hex(0x141018), Color::Hex(0xFFB8A8), 0.95f,
     Color::Hex(0x5A4A58), Color::Hex(0x0A0204), 0.3f},
}};

// A value outside the table falls back to row 0. A negative one does too, since it becomes a huge
// size_t.
size_t Index(LevelTheme theme) {
    auto i = static_cast<size_t>(theme);
    return i < s_looks.size() ? i : 0;
}

float Fract(float x) { return x - std::floor(x); }
// 1 on a line at every whole multiple of the coordinate, fading out over `width`.
float Line(float t, float width) {
    // Distance to the nearest whole number, from either side. With t = 2.99 and width 0.03 it is
    // 0.01, which gives about 0.67. The width is in units of t, so a caller passing u * 2 gets a
    // line half as wide on the surface. It must not be zero.
    float d = std::min(Fract(t), 1.0f - Fract(t));
    return std::clamp(1.0f - d / width, 0.0f, 1.0f);
}
float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Fixes alpha at 1 whatever the mixing left there. The two dungeon painters do not use it, because
// their alpha carries the glow.
Color Opaque(Color c) {
    c.a = 1;
    return c;
}

// --- floors (u, v over one cell) ---

Color LabTiles(float tu, float tv) {
    const float u = tu * Span, v = tv * Span;
    const RoomLook& look = s_looks[0];
    // Two tiles per cell each way: the whole part picks the tile's own shade, the fraction is the
    // place within it. At tu = 0.3, u is 1.2 and tx is 2.4, so this is tile 2, 0.4 of the way
    // across.
    float tx = u * 2, ty = v * 2;
    float tile = 0.93f + 0.1f * Hash(11, static_cast<int>(tx), static_cast<int>(ty));
    float speckle = 0.94f + 0.12f * Fbm(12, tu, tv, 16 * S, 3);
    Color c = Shade(look.Floor, tile * speckle);
    // A light bevel on each tile's upper edges, a dark one on its lower.
    float fy = Fract(ty), fx = Fract(tx);
    if (fy > 0.93f || fx < 0.05f) c = Shade(c, 1.08f);
    if (fy < 0.06f || fx > 0.94f) c = Shade(c, 0.9f);
    // The larger of the two lines, not their sum, keeps the weight within 0..1 where they cross.
    // Mixed in last, the grout covers the bevels.
    float grout = std::max(Line(tx, 0.03f), Line(ty, 0.03f));
    return Opaque(Mix(c, Shade(look.Floor, 0.5f), grout));
}

Color ConcreteSlabs(float tu, float tv) {
    const float u = tu * Span, v = tv * Span;
    const RoomLook& look = s_looks[1];
    float mottle = 0.86f + 0.26f * Fbm(21, tu, tv, 4 * S, 4);
    Color c = Shade(look.Floor, mottle);
    float stain = Smooth(0.64f, 0.78f, Fbm(22, tu, tv, 3 * S, 3));
    c = Mix(c, Shade(Color::Hex(0x6E5A44), 0.95f), stain * 0.35f);
    // A crack follows the contour where the noise passes through 0.5, which gives thin winding
    // lines. A noise value of 0.506 lies half the tolerance away and so gives a half-strength
    // crack.
    float crack = 1.0f - std::clamp(std::fabs(Noise(23, tu, tv, 5 * S) - 0.5f) / 0.012f, 0.0f, 1.0f);
    // A second, broader noise masks the contours; without it the cracks would run over the whole
    // floor.
    c = Mix(c, Shade(look.Floor, 0.6f), 0.6f * crack * Smooth(0.45f, 0.75f, Fbm(24, tu, tv, 2 * S, 2)));
    float seam = std::max(Line(u, 0.018f), Line(v, 0.018f));
    return Opaque(Mix(c, Shade(look.Floor, 0.4f), seam));
}

Color MarbleChecker(float tu, float tv) {
    const float u = tu * Span, v = tv * Span;
    const RoomLook& look = s_looks[2];
    int ix = static_cast<int>(u * 2), iy = static_cast<int>(v * 2);
    Color c = (ix + iy) % 2 == 0 ? look.Floor : Color::Hex(0xA7AFBF);
    // Slanted bands, bent by the noise; without it the veins would be straight diagonals. The
    // whole factors 3 and 2 matter: one texture width adds 4 to u and so 12 full turns, which lets
    // the bands meet at the texture's edge.
    float vein = std::fabs(std::sin((u * 3 + v * 2 + Fbm(31, tu, tv, 4 * S, 4) * 2.5f) * 6.2831f));
    c = Mix(c, Shade(c, 0.82f), Smooth(0.9f, 1.0f, vein) * 0.6f);
    c = Shade(c, 0.96f + 0.08f * Fbm(32, tu, tv, 8 * S, 2));
    float border = std::max(Line(u * 2, 0.025f), Line(v * 2, 0.025f));
    return Opaque(Mix(c, Shade(look.Floor, 0.55f), border * 0.8f));
}

Color Grass(float tu, float tv) {
    const float u = tu * Span, v = tv * Span;
    const RoomLook& look = s_looks[3];
    float patch = Fbm(41, tu, tv, 3 * S, 3);
    Color c = Mix(Shade(look.Floor, 0.8f), Shade(look.Floor, 1.15f), patch);
    float blades = Noise(42, tu, tv, 48 * S, 96 * S);
    c = Shade(c, 0.82f + 0.3f * blades);
    float tuft = Smooth(0.62f, 0.75f, Fbm(43, tu, tv, 8 * S, 2));
    // Tufts are darker patches, at most half blended so the blades still show through.
    c = Mix(c, Shade(look.Floor, 0.62f), tuft * 0.5f);
    // A few small flowers, one per lattice cell at most.
    const int cells = 6;
    int cx = static_cast<int>(u * cells), cy = static_cast<int>(v * cells);
    float h = Hash(44, cx, cy);
    if (h > 0.8f) {
        // The hash places the flower between 0.2 and 0.8 of its lattice cell. That leaves a margin
        // of 0.2 / 6, about 0.033, just over the flower's radius of 0.03. A pixel looks only at
        // its own lattice cell, so a larger flower or a smaller margin would be cut off at the
        // border.
        float px = (static_cast<float>(cx) + 0.2f + 0.6f * Hash(45, cx, cy)) / cells;
        float py = (static_cast<float>(cy) + 0.2f + 0.6f * Hash(46, cx, cy)) / cells;
        float d = std::hypot(u - px, v - py);
        Color petal = h > 0.9f ? Color::Hex(0xFFE27A) : Color::Hex(0xF4F1E8);
        c = Mix(c, petal, Smooth(0.03f, 0.018f, d));
    }
    return Opaque(c);
}

Color SteelPlate(float tu, float tv) {
    const float u = tu * Span, v = tv * Span;
    const RoomLook& look = s_looks[4];
    Color c = Shade(look.Floor, 0.92f + 0.14f * Fbm(51, tu, tv, 8 * S, 2));
    // Raised diamonds in alternating directions.
    const float n = 6;
    float gx = u * n, gy = v * n;
    int ix = static_cast<int>(gx), iy = static_cast<int>(gy);
    float lx = Fract(gx) - 0.5f, ly = Fract(gy) - 0.5f;
    if ((ix + iy) % 2 == 1) std::swap(lx, ly);
    float bump = std::fabs(lx + ly) < 0.1f && std::fabs(lx - ly) < 0.5f ? 1.0f : 0.0f;
    c = Mix(c, Shade(look.Floor, 1.35f), bump * 0.7f);
    float seam = std::max(Line(u, 0.012f), Line(v, 0.012f));
    c = Mix(c, Shade(look.Floor, 0.45f), seam);
    // Four rivets per plate, one near each corner. At 0.06 from the edge with a radius of 0.02
    // they stay clear of the seam, which ends at 0.012.
    for (float rx : {0.06f, 0.94f})
        for (float ry : {0.06f, 0.94f})
            c = Mix(c, Shade(look.Floor, 1.5f), Smooth(0.02f, 0.012f, std::hypot(Fract(u) - rx, Fract(v) - ry)));
    return Opaque(c);
}

Color BasaltSlabs(float tu, float tv) {
    const float u = tu * Span, v = tv * Span;
    const RoomLook& look = s_looks[5];
    // Slabs in running bond; the seams glow.
    float row = std::floor(v * 2);
    // Odd rows shift by half a slab, so upright joints do not line up from one row to the next.
    float su = u * 2 + (static_cast<int>(row) % 2 == 0 ? 0.0f : 0.5f);
    Color c = Shade(look.Floor, 0.85f + 0.35f * Fbm(61, tu, tv, 6 * S, 4));
    c = Shade(c, 0.9f + 0.2f * Hash(62, static_cast<int>(su), static_cast<int>(row)));
    float seam = std::max(Line(su, 0.014f), Line(v * 2, 0.014f));
    // Breaks the seams up: where this mask is 0 no seam is drawn at all, and the stone runs on.
    seam *= Smooth(0.35f, 0.65f, Fbm(68, tu, tv, 3 * S, 2));
    float pulse = 0.5f + 0.5f * Fbm(63, tu, tv, 4 * S, 2);
    Color glow = Color(1.0f, 0.23f, 0.16f, 1.0f);
    Color out = Mix(c, Shade(glow, pulse), seam);
    // Alpha is the glow strength here, not opacity. It is 0 on plain stone, which keeps the stone
    // from shining once the material's emission is on.
    out.a = seam * pulse;
    return out;
}

// --- walls (u along the wall, v up, over one unit) ---

Color LabPanels(float tu, float tv) {
    const float u = tu * Span, v = tv * Span;
    const RoomLook& look = s_looks[0];
    // Panels are half a cell wide and a full cell high, hence u * 2 but plain v.
    float panel = 0.95f + 0.08f * Hash(13, static_cast<int>(u * 2), static_cast<int>(v));
    Color c = Shade(look.Wall, panel * (0.96f + 0.08f * Fbm(14, tu, tv, 8 * S, 2)));
    // Light from above on each panel: a soft top-down gradient.
    c = Shade(c, 0.92f + 0.16f * Fract(v));
    float seam = std::max(Line(u * 2, 0.02f), Line(v, 0.012f));
    c = Mix(c, Shade(look.Wall, 0.45f), seam);
    // Two panels share a cell, so 0.06 and 0.44 are the rivets of the left one, 0.56 and 0.94
    // those of the right.
    for (float rx : {0.06f, 0.44f, 0.56f, 0.94f})
        for (float ry : {0.06f, 0.94f})
            c = Mix(c, Shade(look.Wall, 1.35f), Smooth(0.016f, 0.009f, std::hypot(Fract(u) - rx, Fract(v) - ry)));
    return Opaque(c);
}

Color Planks(float tu, float tv) {
    const float u = tu * Span, v = tv * Span;
    const RoomLook& look = s_looks[1];
    int plank = static_cast<int>(v * 4);
    float tone = 0.82f + 0.3f * Hash(25, plank, 0);
    // Each plank has its own seed, so the grain does not carry on from one board into the next.
    float grain = Noise(26 + static_cast<uint32_t>(plank), tu, tv, 3 * S, 64 * S);
    Color c = Shade(look.Wall, tone * (0.85f + 0.25f * grain));
    // One butt joint per cell along each plank, moved by a hash of the plank so that neighbouring
    // rows differ.
    float joint = Fract(u + Hash(27, plank, 1));
    float butt = std::min(joint, 1.0f - joint) < 0.012f ? 1.0f : 0.0f;
    float gap = Line(v * 4, 0.06f);
    c = Mix(c, Shade(look.Wall, 0.35f), std::max(gap, butt));
    // Nails beside each butt joint.
    float nx = Fract(u + Hash(27, plank, 1)), ny = Fract(v * 4);
    // The two offsets put a nail on either side of the joint. A plank is a quarter of a cell high,
    // so the vertical distance is scaled by 0.25 to match the horizontal one; otherwise the nails
    // would be flattened.
    for (float side : {0.035f, 0.965f})
        c = Mix(c, Color::Hex(0x9A948A), Smooth(0.018f, 0.01f, std::hypot((nx - side), (ny - 0.5f) * 0.25f)));
    return Opaque(c);
}

Color BluePanelling(float tu, float tv) {
    const float u = tu * Span, v = tv * Span;
    const RoomLook& look = s_looks[2];
    Color c = Shade(look.Wall, 0.95f + 0.06f * Fbm(33, tu, tv, 6 * S, 2));
    float x = Fract(u), y = Fract(v);
    bool inPanel = x > 0.12f && x < 0.88f && y > 0.14f && y < 0.86f;
    if (inPanel) {
        c = Shade(c, 1.12f);
        // A bevel: lit along the top and left, shaded along the bottom and right.
        if (y > 0.83f || x < 0.15f) c = Shade(c, 1.15f);
        // Runs after the light edge and multiplies with it, so a corner that belongs to both ends
        // at 1.15 * 0.75, about 0.86 of the panel's shade.
        if (y < 0.17f || x > 0.85f) c = Shade(c, 0.75f);
    }
    float rail = Line(v, 0.02f);
    return Opaque(Mix(c, Shade(look.Trim, 0.8f), rail));
}

Color MossyStone(float tu, float tv) {
    const float u = tu * Span, v = tv * Span;
    const RoomLook& look = s_looks[3];
    float rowF = v * 4;
    int row = static_cast<int>(rowF);
    // Rows are offset by 0, 0.37 or 0.74 of a block in turn, which looks less regular than a
    // half-block bond.
    float su = u * 2 + 0.37f * static_cast<float>(row % 3);
    int block = static_cast<int>(std::floor(su));
    Color stone = Shade(Color::Hex(0x6F6E5E), 0.8f + 0.35f * Hash(47, block, row));
    stone = Shade(stone, 0.9f + 0.2f * Fbm(48, tu, tv, 8 * S, 3));
    float moss = Smooth(0.45f, 0.7f, Fbm(49, tu, tv, 3 * S, 4));
    // The palette's wall colour is the moss; the stone has its own fixed colour. Changing Wall for
    // this theme recolours the growth and the mortar, not the blocks.
    Color c = Mix(stone, look.Wall, moss * 0.85f);
    float mortar = std::max(Line(rowF, 0.05f), Line(su, 0.03f));
    return Opaque(Mix(c, Shade(look.Wall, 0.35f), mortar));
}

Color AcousticPanels(float tu, float tv) {
    const float u = tu * Span, v = tv * Span;
    const RoomLook& look = s_looks[4];
    Color c = Shade(look.Wall, 0.95f + 0.1f * Hash(53, static_cast<int>(u * 2), static_cast<int>(v * 2)));
    // Perforations.
    float px = Fract(u * 16) - 0.5f, py = Fract(v * 16) - 0.5f;
    // Sixteen holes per cell leave 8 texels from one to the next, so each hole is only about 3.5
    // texels across.
    c = Mix(c, Shade(look.Wall, 0.45f), Smooth(0.22f, 0.16f, std::hypot(px, py)));
    float seam = std::max(Line(u * 2, 0.015f), Line(v * 2, 0.015f));
    return Opaque(Mix(c, Shade(look.Wall, 0.3f), seam));
}

Color CrackedBricks(float tu, float tv) {
    const float u = tu * Span, v = tv * Span;
    const RoomLook& look = s_looks[5];
    float rowF = v * 4;
    int row = static_cast<int>(rowF);
    float su = u * 2 + (row % 2 == 0 ? 0.0f : 0.5f);
    Color c = Shade(look.Wall, 0.8f + 0.45f * Hash(64, static_cast<int>(std::floor(su)), row));
    c = Shade(c, 0.85f + 0.3f * Fbm(65, tu, tv, 8 * S, 3));
    float mortar = std::max(Line(rowF, 0.05f), Line(su, 0.03f));
    c = Mix(c, Shade(look.Wall, 0.4f), mortar);
    // The same contour method as the concrete floor's cracks, but these are coloured as glow and
    // drawn over the mortar.
    float crack = 1.0f - std::clamp(std::fabs(Noise(66, tu, tv, 4 * S) - 0.5f) / 0.015f, 0.0f, 1.0f);
    crack *= Smooth(0.5f, 0.7f, Fbm(67, tu, tv, 3 * S, 2));
    Color glow = Color(1.0f, 0.25f, 0.15f, 1.0f);
    Color out = Mix(c, glow, crack);
    // As on the dungeon floor, alpha marks what shines: the cracks only, not the mortar.
    out.a = crack;
    return out;
}

Color HazardStripes(float tu, float tv) {
    const float u = tu * Span, v = tv * Span;
    // Diagonal bands, four pairs per cell, each band an eighth of a cell wide measured along u.
    // Moving four cells adds a whole 16, so the stripes meet at the texture's edge.
    float stripe = Fract((u + v) * 4);
    Color c = stripe < 0.5f ? s_looks[4].Trim : Color::Hex(0x1A1A1A);
    return Opaque(Shade(c, 0.92f + 0.1f * Fbm(54, tu, tv, 8 * S, 2)));
}

using Painter = Color (*)(float, float);
// Indexed by theme like s_looks; the order of all these tables has to change together.
constexpr std::array<Painter, 6> s_floors = {LabTiles, ConcreteSlabs, MarbleChecker, Grass, SteelPlate, BasaltSlabs};
constexpr std::array<Painter, 6> s_walls = {LabPanels, Planks, BluePanelling, MossyStone, AcousticPanels, CrackedBricks};
constexpr std::array<const char*, 6> s_names = {"RoomDefault", "RoomStorehouse", "RoomHall", "RoomGarden",
                                                "RoomShootingRange", "RoomFinalBossDungeon"};

struct ThemeMaterials {
    std::shared_ptr<Material> surface, trim;
};

// Builds a theme's two materials on first request and keeps them for the rest of the run. Every
// caller shares them, so changing a returned material changes it in all rooms of that theme. An
// unknown theme shares row 0's pair. The fill takes no lock, so first requests must not overlap on
// different threads.
const ThemeMaterials& MaterialsOf(LevelTheme theme) {
    static std::array<ThemeMaterials, 6> s_materials;
    size_t i = Index(theme);
    ThemeMaterials& m = s_materials[i];
    // The surface pointer doubles as the "already built" flag for both materials.
    if (!m.surface) {
        const RoomLook& look = s_looks[i];
        m.surface = Material::Create(ShaderKind::Lit, Color::White());
        m.surface->Name = s_names[i];
        m.surface->Texture = Paint(TextureSize, s_floors[i]);
        m.surface->SideTexture = Paint(TextureSize, s_walls[i]);
        // With world coordinates, a scale of 1/4 makes the texture repeat every four units,
        // matching the Span cells the painters fill: x = 6 samples at 1.5, the middle of the
        // second repeat.
        m.surface->TextureScale = {1.0f / Span, 1.0f / Span};
        m.surface->WorldUv = true;
        m.surface->Smoothness = look.Smoothness;
        // The dungeon's seams and cracks shine: the texture's alpha is where.
        if (static_cast<LevelTheme>(i) == LevelTheme::FinalBossDungeon) m.surface->Emission = 1.0f;
        m.trim = Material::Create(ShaderKind::Lit, look.Trim);
        m.trim->Name = std::string(s_names[i]) + "Trim";
        m.trim->Smoothness = static_cast<LevelTheme>(i) == LevelTheme::Hall ? 0.8f : 0.35f;
        if (static_cast<LevelTheme>(i) == LevelTheme::ShootingRange) {
            // White replaces the look's trim colour, which the stripes already contain.
            m.trim->Color = Color::White();
            // Half the usual size is enough here: 64 texels per cell still give each stripe 8.
            m.trim->Texture = Paint(256, HazardStripes);
            m.trim->TextureScale = {1.0f / Span, 1.0f / Span};
            m.trim->WorldUv = true;
        }
    }
    return m;
}

}  // namespace

// The reference points into a constant table, so it stays valid for the whole run.
const RoomLook& RoomLookOf(LevelTheme theme) { return s_looks[Index(theme)]; }

std::shared_ptr<Material> RoomSurfaceMaterial(LevelTheme theme) { return MaterialsOf(theme).surface; }
std::shared_ptr<Material> RoomTrimMaterial(LevelTheme theme) { return MaterialsOf(theme).trim; }

RoomTextures AllRoomTextures() {
    using T = LevelTheme;
    // Filled by position: six surfaces, then six trims, both in the order RoomTextures declares.
    // All members have the same type, so a swapped pair would still compile. The first call paints
    // every theme not yet built, up to twelve 512 textures and one of 256.
    return {RoomSurfaceMaterial(T::None),          RoomSurfaceMaterial(T::Storehouse),    RoomSurfaceMaterial(T::Hall),
            RoomSurfaceMaterial(T::Garden),        RoomSurfaceMaterial(T::ShootingRange), RoomSurfaceMaterial(T::FinalBossDungeon),
            RoomTrimMaterial(T::None),             RoomTrimMaterial(T::Storehouse),       RoomTrimMaterial(T::Hall),
            RoomTrimMaterial(T::Garden),           RoomTrimMaterial(T::ShootingRange),    RoomTrimMaterial(T::FinalBossDungeon)};
}

// Leaves the sun alone: Sun and SunIntensity have to be read through RoomLookOf and applied by
// whoever owns the light.
void ApplyRoomAtmosphere(Scene& scene, LevelTheme theme) {
    const RoomLook& look = RoomLookOf(theme);
    // Without a renderer service the light settings are skipped, but the cameras below still get
    // their backdrop.
    if (Renderer* renderer = Runtime::Current().FindService<Renderer>()) {
        RenderSettings& settings = renderer->Settings();
        settings.AmbientColor = look.Ambient;
        settings.AmbientIntensity = 1.0f;
        // The same colour as the camera backdrop, so what sinks into the fog blends with the space
        // around the room.
        settings.FogColor = look.Surround;
        // The floor's own thickness stays clear; the walls' foot and the pits go dark below it.
        settings.FogTop = -0.2f;
        settings.FogDepth = 1.4f;
        settings.Vignette = 0.5f;
    }
    // The follow camera is off until the hero is there; it is the scene's camera all the same.
    for (Camera* camera : scene.FindObjectsOfType<Camera>()) camera->BackgroundColor = look.Surround;
}

}  // namespace hw
