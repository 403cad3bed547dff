#pragma once
// The one texture every widget draws from: the procedural sprites in a strip at the bottom
// and the default font (DejaVu Sans) above them. Made once per process, without GL; the
// renderer uploads it.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

namespace hw {

class Texture;

class UiAtlas {
public:
    static constexpr int Width = 1024;
    static constexpr int SpriteCell = 96;
    static constexpr int FontRows = 1024;
    static constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static const UiAtlas& Get();

    int Height() const { return _height; }
    // Coverage per texel, first row first. v grows with the row, and row order runs from the
    // top of each sprite and glyph down, so a quad's top edge takes its uv rect's Y.
    const std::vector<uint8_t>& Coverage() const { return _coverage; }
    uint8_t CoverageAt(Vec2 uv) const;
    Rect SpriteUv(SpriteShape shape) const;
    // Centre of a texel that is fully covered, for solid fills.
    Vec2 WhiteUv() const { return SpriteUv(SpriteShape::Solid).Center(); }
    const Font& DefaultFont() const { return _font; }

    // White RGBA texels carrying the coverage as alpha, in the same row order.
    std::shared_ptr<Texture> MakeTexture() const;

private:
    UiAtlas();

    int _height = 0;
    std::vector<uint8_t> _coverage;
    Font _font;
};

}  // namespace hw
