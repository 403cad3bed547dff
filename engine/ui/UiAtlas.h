#pragma once
// The one texture every widget draws from: the default font (DejaVu Sans) at the top, the
// procedural sprites in a strip below it, and below them the icons a game paints in code
// (AddIcon), in colour. Made once per process, without GL; the renderer uploads it, and again
// whenever an icon was added since. A program about to open its window may have it made
// meanwhile on a thread of its own (BakeAhead).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"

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
    static constexpr int IconCell = 128;
    static constexpr int IconColumns = Width / IconCell;
    static constexpr int IconRows = 4;
    static constexpr int MaxIcons = IconColumns * IconRows;
    static constexpr const char* FontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The atlas, made now if no bake ahead was started, else once that bake is done.
    static const UiAtlas& Get();
    // Starts making the atlas and its texture (mipmaps included) on a thread of its own: a
    // window takes a while to open, and the first frame then finds them ready. Called on the
    // main thread before anything else uses the atlas; later calls do nothing.
    static void BakeAhead();

    int Height() const { return _height; }
    // Coverage per texel, first row first. v grows with the row, and row order runs from the
    // top of each sprite and glyph down, so a quad's top edge takes its uv rect's Y.
    const std::vector<uint8_t>& Coverage() const { return _coverage; }
    uint8_t CoverageAt(Vec2 uv) const;
    Rect SpriteUv(SpriteShape shape) const;

    // Paints an icon from `colour(u, v)` (each 0..1 across the icon, v up; colours as seen, the
    // alpha is coverage), smoothing its edges, and returns its id; a name already added returns
    // the id it has. -1 (and logged) when the atlas is full.
    static int AddIcon(const std::string& name, const std::function<Color(float u, float v)>& colour);
    // The id of an added icon, or -1.
    int IconId(const std::string& name) const;
    Rect IconUv(int id) const;
    // Grows each time an icon is added.
    uint64_t Version() const { return _version; }
    // Centre of a texel that is fully covered, for solid fills.
    Vec2 WhiteUv() const { return SpriteUv(SpriteShape::Solid).Center(); }
    const Font& DefaultFont() const { return _font; }

    // White RGBA texels carrying the coverage as alpha, in the same row order, with the icons
    // added so far; made again once an icon has been added since.
    std::shared_ptr<Texture> CurrentTexture() const;

private:
    UiAtlas();

    static UiAtlas& Instance();
    int IconTop() const { return FontRows + SpriteCell; }

    int _height = 0;
    std::vector<uint8_t> _coverage;
    // RGBA, IconRows * IconCell rows of the full width.
    std::vector<uint8_t> _icons;
    std::map<std::string, int> _iconIds;
    uint64_t _version = 1;
    Font _font;
    // Why the font did not bake, logged once the atlas is in use on the main thread.
    std::string _fontProblem;
    mutable std::shared_ptr<Texture> _texture;
    mutable uint64_t _textureVersion = 0;
};

}  // namespace hw
