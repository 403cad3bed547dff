/*
 * Bakes the font and sprites into one coverage buffer, paints icons into a separate RGBA buffer,
 * and joins both into a single texture. Instance creates the one atlas on first use, or waits for
 * the one BakeAhead started. Icons may be added later; each raises _version, and CurrentTexture
 * rebuilds when its cached copy is older. The uv methods use the same cell arithmetic as the
 * painting code, so the two must change together.
 */
#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace hw {

namespace {

// Shapes leave this many texels around them, filled with their edge texels, so filtering
// never picks up a neighbour.
constexpr int Gutter = 2;
// Samples along each axis, so 16 per sprite texel.
constexpr int Samples = 4;

}  // namespace

namespace {
// Set as soon as the atlas is first asked for, so that a later BakeAhead can't start a second one.
bool s_inUse = false;
std::future<std::unique_ptr<UiAtlas>>& BakedAhead() {
    static std::future<std::unique_ptr<UiAtlas>> baked;
    return baked;
}
}  // namespace

UiAtlas& UiAtlas::Instance() {
    static const std::unique_ptr<UiAtlas> atlas = [] {
        s_inUse = true;
        // Waits for a running bake to finish. Taking the result leaves the future invalid, which
        // is why BakeAhead checks s_inUse as well.
        std::unique_ptr<UiAtlas> made = BakedAhead().valid() ? BakedAhead().get() : std::unique_ptr<UiAtlas>(new UiAtlas());
        if (!made->_fontProblem.empty()) Log::Error(made->_fontProblem);
        return made;
    }();
    return *atlas;
}

const UiAtlas& UiAtlas::Get() { return Instance(); }

void UiAtlas::BakeAhead() {
    // A valid future means a bake has been started and its result not yet taken.
    if (s_inUse || BakedAhead().valid()) return;
    BakedAhead() = std::async(std::launch::async, [] {
        std::unique_ptr<UiAtlas> atlas(new UiAtlas());
        // Builds the texture into the atlas's own cache, where the first CurrentTexture call finds
        // it, mipmaps included, unless an icon has been added by then.
        atlas->CurrentTexture()->MakeMipmaps();
        return atlas;
    });
}

UiAtlas::UiAtlas()
    : _height(FontRows + SpriteCell + IconRows * IconCell),
      _coverage(static_cast<size_t>(Width) * static_cast<size_t>(FontRows + SpriteCell), 0),
      _icons(static_cast<size_t>(Width) * static_cast<size_t>(IconRows * IconCell) * 4, 0) {
    _font.Bake(FontPath, _coverage.data(), Width, _height, 0, FontRows, _fontProblem);

    constexpr int inner = SpriteCell - 2 * Gutter;
    for (int s = 0; s < SpriteShapeCount; ++s) {
        auto shape = static_cast<SpriteShape>(s);
        for (int row = 0; row < SpriteCell; ++row) {
            for (int col = 0; col < SpriteCell; ++col) {
                // Clamping repeats the edge texels into the gutter. With 92 inner texels, columns
                // 0 to 2 all sample column 0, and columns 93 to 95 sample column 91.
                int ix = std::clamp(col - Gutter, 0, inner - 1);
                int iy = std::clamp(row - Gutter, 0, inner - 1);
                int covered = 0;
                for (int sy = 0; sy < Samples; ++sy)
                    for (int sx = 0; sx < Samples; ++sx) {
                        float u = (static_cast<float>(ix) + (static_cast<float>(sx) + 0.5f) / Samples) / inner;
                        // Rows run from the top of the shape down.
                        float v = 1.0f - (static_cast<float>(iy) + (static_cast<float>(sy) + 0.5f) / Samples) / inner;
                        covered += SpriteCoverage(shape, u, v) > 0.5f ? 1 : 0;
                    }
                size_t index = static_cast<size_t>(FontRows + row) * Width + static_cast<size_t>(s * SpriteCell + col);
                // The share of covered samples becomes the alpha: 8 of 16 gives 127.5, rounded to
                // 128.
                _coverage[index] = static_cast<uint8_t>(std::lround(255.0f * static_cast<float>(covered) / (Samples * Samples)));
            }
        }
    }
}

Rect UiAtlas::SpriteUv(SpriteShape shape) const {
    auto w = static_cast<float>(Width), h = static_cast<float>(_height);
    // Clamped so that a value outside the enum still lands on a sprite cell.
    int s = std::clamp(static_cast<int>(shape), 0, SpriteShapeCount - 1);
    // Skips the gutter, so the quad shows only the shape. Ring, index 3, starts at texel 3 * 96 +
    // 2 = 290.
    float x = static_cast<float>(s * SpriteCell + Gutter);
    float y = static_cast<float>(FontRows + Gutter);
    float size = static_cast<float>(SpriteCell - 2 * Gutter);
    return {x / w, y / h, size / w, size / h};
}

uint8_t UiAtlas::CoverageAt(Vec2 uv) const {
    // A uv of exactly 1 would give column 1024, one past the end; clamping brings it back to 1023.
    int x = std::clamp(static_cast<int>(uv.x * Width), 0, Width - 1);
    int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(_height)), 0, _height - 1);
    // Rows from IconTop down live in the RGBA buffer, where the fourth byte is the alpha.
    if (y >= IconTop()) return _icons[(static_cast<size_t>(y - IconTop()) * Width + static_cast<size_t>(x)) * 4 + 3];
    return _coverage[static_cast<size_t>(y) * Width + static_cast<size_t>(x)];
}

int UiAtlas::AddIcon(const std::string& name, const std::function<Color(float u, float v)>& colour) {
    UiAtlas& atlas = Instance();
    // A known name keeps its first painting; the new colour function is not called.
    if (auto it = atlas._iconIds.find(name); it != atlas._iconIds.end()) return it->second;
    // Icons are never removed, so the map's size is the next free id, and ids run from 0 without
    // gaps.
    const int id = static_cast<int>(atlas._iconIds.size());
    if (id >= MaxIcons) {
        Log::Error("UiAtlas: no room for the icon \"" + name + "\"; it draws as a plain square");
        return -1;
    }
    atlas._iconIds.emplace(name, id);
    constexpr int inner = IconCell - 2 * Gutter;
    constexpr int samples = 3;
    // Cells fill row by row, eight to a row: id 10 goes to column 2 of row 1, at left 256 and top
    // 128 within the icon buffer.
    const int left = (id % IconColumns) * IconCell, top = (id / IconColumns) * IconCell;
    for (int row = 0; row < IconCell; ++row)
        for (int col = 0; col < IconCell; ++col) {
            int ix = std::clamp(col - Gutter, 0, inner - 1), iy = std::clamp(row - Gutter, 0, inner - 1);
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    float u = (static_cast<float>(ix) + (static_cast<float>(sx) + 0.5f) / samples) / inner;
                    // Rows run from the top of the icon down.
                    float v = 1.0f - (static_cast<float>(iy) + (static_cast<float>(sy) + 0.5f) / samples) / inner;
                    Color c = colour(u, v);
                    float w = std::clamp(c.a, 0.0f, 1.0f);
                    // Colour weighted by coverage, so edges do not darken towards black.
                    r += c.r * w;
                    g += c.g * w;
                    b += c.b * w;
                    a += w;
                }
            size_t i = (static_cast<size_t>(top + row) * Width + static_cast<size_t>(left + col)) * 4;
            auto byte = [](float x) { return static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255.0f)); };
            // Dividing by the summed alpha undoes the weighting. With 3 of 9 samples opaque red,
            // the texel stays full red with alpha 85. A texel with no coverage becomes transparent
            // white, which also avoids dividing by zero.
            atlas._icons[i] = byte(a > 0 ? r / a : 1);
            atlas._icons[i + 1] = byte(a > 0 ? g / a : 1);
            atlas._icons[i + 2] = byte(a > 0 ? b / a : 1);
            atlas._icons[i + 3] = byte(a / (samples * samples));
        }
    // Raised after the pixels are written; this makes CurrentTexture build a new texture.
    ++atlas._version;
    return id;
}

int UiAtlas::IconId(const std::string& name) const {
    auto it = _iconIds.find(name);
    return it == _iconIds.end() ? -1 : it->second;
}

Rect UiAtlas::IconUv(int id) const {
    // The -1 that AddIcon returns for a full atlas ends here and shows the solid sprite.
    if (id < 0 || id >= MaxIcons) return SpriteUv(SpriteShape::Solid);
    auto w = static_cast<float>(Width), h = static_cast<float>(_height);
    float x = static_cast<float>((id % IconColumns) * IconCell + Gutter);
    float y = static_cast<float>(IconTop() + (id / IconColumns) * IconCell + Gutter);
    float size = static_cast<float>(IconCell - 2 * Gutter);
    return {x / w, y / h, size / w, size / h};
}

std::shared_ptr<Texture> UiAtlas::CurrentTexture() const {
    // _version starts at 1 and _textureVersion at 0. A rebuild makes a new Texture, so holders of
    // the old pointer keep the old pixels.
    if (_texture && _textureVersion == _version) return _texture;
    std::vector<uint8_t> rgba(static_cast<size_t>(Width) * static_cast<size_t>(_height) * 4, 255);
    for (size_t i = 0; i < _coverage.size(); ++i) rgba[i * 4 + 3] = _coverage[i];
    // The icon rows follow directly after the coverage rows, so their offset is the coverage size
    // times four bytes.
    std::copy(_icons.begin(), _icons.end(), rgba.begin() + static_cast<std::ptrdiff_t>(_coverage.size() * 4));
    _texture = Texture::FromPixels(Width, _height, std::move(rgba));
    _textureVersion = _version;
    return _texture;
}

}  // namespace hw
