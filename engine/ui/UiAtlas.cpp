#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace hw {

namespace {

// Shapes leave this many texels around them, filled with their edge texels, so filtering
// never picks up a neighbour.
constexpr int Gutter = 2;
constexpr int Samples = 4;

}  // namespace

const UiAtlas& UiAtlas::Get() {
    static const UiAtlas atlas;
    return atlas;
}

UiAtlas::UiAtlas() : _height(FontRows + SpriteCell), _coverage(static_cast<size_t>(Width) * static_cast<size_t>(FontRows + SpriteCell), 0) {
    _font.Bake(FontPath, _coverage.data(), Width, _height, 0, FontRows);

    constexpr int inner = SpriteCell - 2 * Gutter;
    for (int s = 0; s < SpriteShapeCount; ++s) {
        auto shape = static_cast<SpriteShape>(s);
        for (int row = 0; row < SpriteCell; ++row) {
            for (int col = 0; col < SpriteCell; ++col) {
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
                _coverage[index] = static_cast<uint8_t>(std::lround(255.0f * static_cast<float>(covered) / (Samples * Samples)));
            }
        }
    }
}

Rect UiAtlas::SpriteUv(SpriteShape shape) const {
    auto w = static_cast<float>(Width), h = static_cast<float>(_height);
    int s = std::clamp(static_cast<int>(shape), 0, SpriteShapeCount - 1);
    float x = static_cast<float>(s * SpriteCell + Gutter);
    float y = static_cast<float>(FontRows + Gutter);
    float size = static_cast<float>(SpriteCell - 2 * Gutter);
    return {x / w, y / h, size / w, size / h};
}

uint8_t UiAtlas::CoverageAt(Vec2 uv) const {
    int x = std::clamp(static_cast<int>(uv.x * Width), 0, Width - 1);
    int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(_height)), 0, _height - 1);
    return _coverage[static_cast<size_t>(y) * Width + static_cast<size_t>(x)];
}

std::shared_ptr<Texture> UiAtlas::MakeTexture() const {
    std::vector<uint8_t> rgba(_coverage.size() * 4, 255);
    for (size_t i = 0; i < _coverage.size(); ++i) rgba[i * 4 + 3] = _coverage[i];
    return Texture::FromPixels(Width, _height, std::move(rgba));
}

}  // namespace hw
